"""A Sparkplug B edge node for the tests: payloads from the program's own message definition
(sparkplug_b.proto, compiled for Python by protoc at test time), published to a real broker
with mosquitto_pub.

usage: sparkplug_edge_node.py MODULE_DIR PORT GROUP NODE DEVICE
Reads one command a line from standard input and says "sent" when its message is out:
  nbirth BDSEQ              the node's birth (seq 0) with its bdSeq
  ndeath BDSEQ              the node's death certificate (no seq)
  dbirth METRIC ALIAS VALUE the device's birth: METRIC a Double with ALIAS and VALUE
  ddata-name METRIC VALUE   data by name
  ddata-alias ALIAS VALUE   data by alias
  ddata-at ALIAS VALUE MS   data by alias, measured at MS milliseconds since 1970
  ddeath                    the device's death
  skip                      a seq number used up by a message the broker never got
"""
import subprocess
import sys
import time

sys.path.insert(0, sys.argv[1])
import sparkplug_b_pb2  # noqa: E402  (generated into MODULE_DIR)

port, group, node, device = sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
DOUBLE, INT64 = 10, 4
seq = 0


def publish(kind, payload, for_device):
    topic = f"spBv1.0/{group}/{kind}/{node}" + (f"/{device}" if for_device else "")
    subprocess.run(["mosquitto_pub", "-h", "127.0.0.1", "-p", port, "-q", "1", "-t", topic,
                    "-s"], input=payload.SerializeToString(), check=True)


def numbered():
    global seq
    payload = sparkplug_b_pb2.Payload(timestamp=int(time.time() * 1000), seq=seq)
    seq = (seq + 1) % 256
    return payload


def bd_seq(payload, value):
    metric = payload.metrics.add(name="bdSeq", datatype=INT64)
    metric.long_value = int(value)


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    command = words[0]
    if command == "nbirth":
        seq = 0
        payload = numbered()
        bd_seq(payload, words[1])
        publish("NBIRTH", payload, False)
    elif command == "ndeath":
        payload = sparkplug_b_pb2.Payload(timestamp=int(time.time() * 1000))
        bd_seq(payload, words[1])
        publish("NDEATH", payload, False)
    elif command == "dbirth":
        payload = numbered()
        payload.metrics.add(name="Status/Ready", alias=1, datatype=11, boolean_value=True)
        payload.metrics.add(name=words[1], alias=int(words[2]), datatype=DOUBLE,
                            double_value=float(words[3]))
        publish("DBIRTH", payload, True)
    elif command == "ddata-name":
        payload = numbered()
        payload.metrics.add(name=words[1], double_value=float(words[2]))
        publish("DDATA", payload, True)
    elif command in ("ddata-alias", "ddata-at"):
        payload = numbered()
        metric = payload.metrics.add(alias=int(words[1]), double_value=float(words[2]))
        if command == "ddata-at":
            metric.timestamp = int(words[3])
        publish("DDATA", payload, True)
    elif command == "ddeath":
        publish("DDEATH", numbered(), True)
    elif command == "skip":
        numbered()
    else:
        sys.exit(f"unknown command {command}")
    print("sent", flush=True)
