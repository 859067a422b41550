# Runs a command where no name lookup is ever answered: in a mount and a network namespace of
# its own (root only), /etc/resolv.conf names a single name server, a socket on the loopback
# that reads nothing, and the resolver waits out its timeout (a minute). Files and the X
# server's socket in /tmp stay shared with the caller; the command replaces this process, so
# its process id and exit code are the caller's to see.
#   python3 unanswered_resolver.py COMMAND [ARGS...]
# Exit code 3 before anything runs when the namespaces cannot be made.
import os
import socket
import subprocess
import sys
import tempfile

INSIDE = "LIFTVIEW_UNANSWERED_RESOLVER"

if os.environ.get(INSIDE) != "inside":
    try:
        subprocess.run(["unshare", "--mount", "--net", "true"], check=True,
                       stderr=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError):
        sys.exit(3)
    os.environ[INSIDE] = "inside"
    os.execvp("unshare", ["unshare", "--mount", "--net", sys.executable, __file__, *sys.argv[1:]])

del os.environ[INSIDE]
subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
with tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False) as conf:
    conf.write("nameserver 127.0.0.1\noptions timeout:30 attempts:2\n")
subprocess.run(["mount", "--bind", conf.name, "/etc/resolv.conf"], check=True)
os.unlink(conf.name)  # the mount keeps it
# The name server that never answers; the command inherits it, so it lives as long as that.
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 53))
server.set_inheritable(True)
os.execvp(sys.argv[1], sys.argv[1:])
