"""A Modbus server for end-to-end tests, from Debian's python3-pymodbus: TCP, or RTU on a
serial device (one end of a socat pseudo-terminal pair).

usage: modbus_server.py PORT|serial:DEVICE UNIT [delay=SECONDS] TABLE=ADDRESS:WORD[,WORD...] ...
TABLE is hr (holding registers) or ir (input registers); ADDRESS is zero-based, as the
request gives it. Only UNIT is answered; with delay=SECONDS each read is answered that late
(a slow gateway). A serial line runs at 19200 baud, 8 data bits, 1 stop bit, no parity: a
pseudo-terminal carries bytes, not framed bits, so its peer's parity makes no difference,
and Linux refuses pyserial's parity settings on one (EINVAL).
Prints "listening" once the port is open.
"""
import asyncio
import socket
import sys
import time

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.server import StartAsyncSerialServer, StartAsyncTcpServer
from pymodbus.transaction import ModbusRtuFramer

where, unit = sys.argv[1], int(sys.argv[2])
tables = {"hr": [0] * 200, "ir": [0] * 200}
delay = 0.0
for arg in sys.argv[3:]:
    table, rest = arg.split("=")
    if table == "delay":
        delay = float(rest)
        continue
    address, words = rest.split(":")
    for i, word in enumerate(words.split(",")):
        tables[table][int(address) + i] = int(word, 0)

class SlowBlock(ModbusSequentialDataBlock):
    """Answers each read `delay` seconds late; the server waits with it (one client)."""

    def getValues(self, address, count=1):
        time.sleep(delay)
        return super().getValues(address, count)


slave = ModbusSlaveContext(hr=SlowBlock(0, tables["hr"]),
                           ir=SlowBlock(0, tables["ir"]), zero_mode=True)
context = ModbusServerContext(slaves={unit: slave}, single=False)


async def serve_serial(device):
    server = await StartAsyncSerialServer(context, defer_start=True, port=device,
                                          framer=ModbusRtuFramer, baudrate=19200, parity="N",
                                          bytesize=8, stopbits=1)
    await server.start()
    if server.transport is None:
        sys.exit(f"cannot open {device}")
    print("listening", flush=True)
    await asyncio.Event().wait()


async def main():
    if where.startswith("serial:"):
        await serve_serial(where[len("serial:"):])
        return
    port = int(where)
    # Reuse of the address: a restarted server must bind while its predecessor's closed
    # connections linger.
    server = await StartAsyncTcpServer(context, address=("127.0.0.1", port), defer_start=True,
                                       allow_reuse_address=True)
    task = asyncio.ensure_future(server.serve_forever())
    while not task.done():
        probe = socket.socket()
        try:
            probe.connect(("127.0.0.1", port))
            break
        except OSError:
            await asyncio.sleep(0.05)
        finally:
            probe.close()
    else:
        task.result()  # the server could not start: its error ends this program
    print("listening", flush=True)
    await task


asyncio.run(main())
