"""A Modbus TCP server for end-to-end tests, from Debian's python3-pymodbus.

usage: modbus_server.py PORT UNIT TABLE=ADDRESS:WORD[,WORD...] ...
TABLE is hr (holding registers) or ir (input registers); ADDRESS is zero-based, as the
request gives it. Only UNIT is answered. Prints "listening" once the port is open.
"""
import asyncio
import socket
import sys

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.server import StartAsyncTcpServer

port, unit = int(sys.argv[1]), int(sys.argv[2])
tables = {"hr": [0] * 200, "ir": [0] * 200}
for arg in sys.argv[3:]:
    table, rest = arg.split("=")
    address, words = rest.split(":")
    for i, word in enumerate(words.split(",")):
        tables[table][int(address) + i] = int(word, 0)

slave = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, tables["hr"]),
                           ir=ModbusSequentialDataBlock(0, tables["ir"]), zero_mode=True)
context = ModbusServerContext(slaves={unit: slave}, single=False)


async def main():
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
