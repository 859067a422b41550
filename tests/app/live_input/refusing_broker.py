#!/usr/bin/env python3
"""A broker stand-in that accepts every MQTT 3.1.1 connection and refuses every subscription
(SUBACK 0x80), as brokers with access lists do. Usage: refusing_broker.py PORT; prints
"ready" once it listens."""
import socket
import sys
import threading


def read_packet(conn):
    header = conn.recv(1)
    if not header:
        return None, None
    length, shift = 0, 0
    while True:
        byte = conn.recv(1)[0]
        length |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            break
    body = b""
    while len(body) < length:
        chunk = conn.recv(length - len(body))
        if not chunk:
            return None, None
        body += chunk
    return header[0] >> 4, body


def serve(conn):
    with conn:
        while True:
            kind, body = read_packet(conn)
            if kind is None:
                return
            if kind == 1:  # CONNECT
                conn.sendall(bytes([0x20, 2, 0, 0]))
            elif kind == 8:  # SUBSCRIBE: one refusal per topic
                topics, rest = 0, body[2:]
                while rest:
                    size = int.from_bytes(rest[:2], "big")
                    rest = rest[2 + size + 1:]
                    topics += 1
                conn.sendall(bytes([0x90, 2 + topics]) + body[:2] + bytes([0x80] * topics))
            elif kind == 12:  # PINGREQ
                conn.sendall(bytes([0xD0, 0]))
            elif kind == 14:  # DISCONNECT
                return


def main():
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", int(sys.argv[1])))
    listener.listen()
    print("ready", flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


main()
