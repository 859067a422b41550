# A listener on a free loopback port whose queue is full: Linux drops further connection
# requests, as a firewall that drops packets does, and a connect to it waits for minutes.
# Prints the port once the queue is full, then lives for SECONDS (the first argument).
import socket
import sys
import time

server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(0)
port = server.getsockname()[1]
fillers = []
for _ in range(4):
    c = socket.socket()
    c.setblocking(False)
    try:
        c.connect(("127.0.0.1", port))
    except BlockingIOError:
        pass
    fillers.append(c)
time.sleep(0.5)
print(port, flush=True)
time.sleep(float(sys.argv[1]))
