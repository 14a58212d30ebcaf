"""Random CAN middleware configurations for the dravel-matrix tests.

make_case(seed) gives a configuration that dravel accepts: the CAN common,
driver, NM and COM objects ("other objects") and the IPDU, NETWORKMESSAGE
and MESSAGE objects ("COM objects") as separate texts, and what the IPDUs
are (name, direction, number, CAN ID, data ID). The IPDUs use both
directions, both message formats (data-ID IPDUs sometimes share a CAN ID),
every transmission mode, sizes that end inside a byte, and signals of 1 to
32 bits that start anywhere, cross bytes or fill them; the NETWORKMESSAGE
objects are written in shuffled order. Every tenth seed places only whole
bytes at byte boundaries, where the union's bit-field macros are right with
any bit-field allocation.
"""

import random
import re

MODES = ["DIRECT", "PERIODIC", "MIXED", "MIXEDEXT"]
DLC_OVER = ["GETDATA8BYTE", "GETDATACANCEL"]
DLC_UNDER = ["GETDATAAND0", "GETDATAONLY", "GETDATACANCEL"]


class Ipdu:
    def __init__(self, name, sent, can_id, data_id):
        self.name = name
        self.sent = sent
        self.can_id = can_id
        self.data_id = data_id  # None in the CANID format
        self.number = 0
        self.signals = []  # (name, network message, position, size, initial)


def make_case(seed):
    rnd = random.Random(seed)
    aligned = seed % 10 == 0
    ipdus = []
    used_ids = set()
    data_id_frames = {}  # CAN ID -> data IDs used
    count = rnd.randint(1, 6)
    for i in range(count):
        sent = rnd.random() < 0.5
        if rnd.random() < 0.35:
            if data_id_frames and rnd.random() < 0.5:
                can_id = rnd.choice(sorted(data_id_frames))
            else:
                can_id = _new_id(rnd, used_ids)
                data_id_frames[can_id] = set()
            data_id = rnd.choice([d for d in range(256) if d not in data_id_frames[can_id]])
            data_id_frames[can_id].add(data_id)
        else:
            can_id = _new_id(rnd, used_ids)
            data_id = None
        ipdus.append(Ipdu("ipdu_%d" % i, sent, can_id, data_id))

    sent_number = received_number = 0
    com = []
    for i, ipdu in enumerate(ipdus):
        if ipdu.sent:
            ipdu.number, sent_number = sent_number, sent_number + 1
        else:
            ipdu.number, received_number = received_number, received_number + 1
        first = 8 if ipdu.data_id is not None else 0
        size_in_bits = rnd.randint(first + 1, 64)
        if aligned:
            size_in_bits = rnd.randint(first // 8 + 1, 8) * 8
        cursor = first
        j = 0
        while cursor < size_in_bits and j < 6:
            cursor += rnd.choice([0, 8] if aligned else [0, 0, 0, 1, 2, 5])
            if cursor >= size_in_bits:
                break
            size = rnd.randint(1, min(32, size_in_bits - cursor))
            if aligned:
                size = 8 * rnd.randint(1, min(4, (size_in_bits - cursor) // 8))
            elif rnd.random() < 0.3:
                size = min(size, 8 - cursor % 8)  # within one byte
            initial = rnd.getrandbits(size)
            ipdu.signals.append(("sig_%d_%d" % (i, j), "nm_%d_%d" % (i, j), cursor, size, initial))
            cursor += size
            j += 1
        if not ipdu.signals:
            ipdu.signals.append(("sig_%d_0" % i, "nm_%d_0" % i, first, 8 if aligned else 1, 1))
        com.append(_ipdu_text(rnd, ipdu, size_in_bits))
    fields = []
    for ipdu in ipdus:
        for name, nm, position, size, initial in ipdu.signals:
            fields.append("    NETWORKMESSAGE %s { BITPOSITION = %d; IPDU = %s; };\n" % (nm, position, ipdu.name))
    rnd.shuffle(fields)
    com.extend(fields)
    for ipdu in ipdus:
        for name, nm, position, size, initial in ipdu.signals:
            com.append("    MESSAGE %s {\n        MESSAGEPROPERTY = %s;\n        INITIALVALUE = %d;\n"
                       "        MESSAGESIZE = %d;\n        NETWORKMESSAGE = %s;\n    };\n"
                       % (name, "SEND" if ipdu.sent else "RECEIVE", initial, size, nm))

    received_ids = []
    for ipdu in ipdus:
        if not ipdu.sent and ipdu.can_id not in received_ids:
            received_ids.append(ipdu.can_id)
    if not received_ids:
        received_ids = [0x7F0]
    other = ("    CANCOMMON common {\n        MAINCYCLE = 10;\n        IDBASE = 3;\n        SOURCEID = 5;\n"
             "        WINDOWMASK = 0x7E0;\n        COMUSERCVINT = FALSE;\n    };\n"
             "    CANDRV can0 {\n        BAUDRATE = 500;\n        CHANNEL = 0;\n        CLOCK = 32;\n"
             "        NUMTQ = 16;\n        PORTIN = 83;\n        PORTOUT = 82;\n"
             + "".join("        RCVCANID = 0x%03x;\n" % can_id for can_id in received_ids) +
             "    };\n"
             "    CANNM nm {\n        NODENUM = 8;\n        TTYP = 100;\n        TMAX = 260;\n    };\n"
             "    CANCOM com {\n        SNDINTERVAL = 10;\n        SNDSTOP = 1000;\n    };\n")
    return other, "".join(com), ipdus


def _new_id(rnd, used):
    while True:
        can_id = rnd.randint(0x100, 0x6FF)
        if can_id not in used:
            used.add(can_id)
            return can_id


def _ipdu_text(rnd, ipdu, size_in_bits):
    lines = ["    IPDU %s {\n" % ipdu.name, "        SIZEINBITS = %d;\n" % size_in_bits]
    if ipdu.sent:
        mode = rnd.choice(MODES)
        body = []
        if mode != "DIRECT":
            body.append("                TIMEPERIOD = %d;\n" % rnd.choice([10, 50, 100, 1000]))
            body.append("                TIMEOFFSET = %d;\n" % rnd.choice([0, 5, 20]))
        if mode != "PERIODIC":
            body.append("                USESNDINTERVAL = %s;\n" % rnd.choice(["TRUE", "FALSE"]))
        lines.append("        IPDUPROPERTY = SENT {\n            TIMEOUT = %d;\n"
                     "            TRANSMISSIONMODE = %s {\n%s            };\n        };\n"
                     % (rnd.choice([0, 100, 500]), mode, "".join(body)))
    else:
        lines.append("        IPDUPROPERTY = RECEIVED {\n            TIMEOUT = %d;\n            FIRSTTIMEOUT = %d;\n"
                     "            DLCSIZEOVER = %s;\n            DLCSIZEUNDER = %s;\n        };\n"
                     % (rnd.choice([0, 100, 500]), rnd.choice([0, 1000]), rnd.choice(DLC_OVER),
                        rnd.choice(DLC_UNDER)))
    lines.append("        CANID = 0x%03x;\n" % ipdu.can_id)
    if ipdu.data_id is None:
        lines.append("        MESSAGEFORMAT = CANID;\n")
    else:
        lines.append("        MESSAGEFORMAT = DATAID {\n            DATAID = %d;\n        };\n" % ipdu.data_id)
    lines.append("    };\n")
    return "".join(lines)


def oil_text(seed, other, com):
    """The whole configuration file."""
    return '#include "implementation.oil"\n\nCPU ecu%d {\n%s%s};\n' % (seed, other, com)


def frame_images(table_c):
    """The frame images of can_com_table.c: {("sent"|"received", number): bytes}."""
    images = {}
    for kind, table in (("received", "CANRCVDATA_TABLE"), ("sent", "CANSNDDATA_TABLE")):
        body = table_c.split(table, 1)[1].split("};", 1)[0]
        for number, row in enumerate(re.findall(r"\{ (0x[0-9a-f]{2}(?:, 0x[0-9a-f]{2}){7}) \}", body)):
            images[(kind, number)] = bytes(int(b, 16) for b in row.split(", "))
    return images
