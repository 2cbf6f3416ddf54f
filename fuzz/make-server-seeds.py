#!/usr/bin/env python3
"""Writes the seed corpus of ServerSessionFuzzer into fuzz/corpus-server/: client frames packed here
with the wire's own rules (little-endian head 0x76 0 0 0, length, id; big-endian fields), with the
fuzzer's placeholders for the accounts it makes."""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus-server")
LENGTHS = {"OPEN": 24, "TOKEN": 48, "OPEN2": 24, "TOKEN2": 48, "PLAYER": 16, "SESSION": 32, "CODE": 16,
           "ORDER": 25, "ORDER2": 25}


def ph(name):
    return ("{" + name + "}").ljust(LENGTHS[name], "~")


def s(text):
    data = text.encode("utf-8")
    return struct.pack(">i", len(data)) + data


def i(value):
    return struct.pack(">i", value)


def frame(mid, body=b""):
    return b"\x76\0\0\0" + struct.pack("<ii", 12 + len(body), mid) + body


def channel_login(open_key, token_key):
    token = json.dumps({"access_token": ph(token_key), "token_type": "mac"})
    body = s("") + s(ph(open_key)) + s("name") + s("18001") + i(0) + i(800) + s("taptap") + i(0) + i(0) + i(18)
    body += s("cn") + s("device") + s(ph(open_key)) + s(token)
    return frame(16005, body)


def common(pid, method, params):
    text = params if isinstance(params, str) else json.dumps(params)
    body = s(str(pid)) + s("cn") + s(method) + s(text) + s("") + s("1") + s("1") + s("1") + s("test1") + s("test2")
    return frame(16000, body + s(""))


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
login = {"uid": ph("PLAYER"), "sessionId": ph("SESSION"), "zone": "18001", "user_code": ph("CODE")}
write("enter-and-play", channel_login("OPEN", "TOKEN") + frame(16001) + common(2, "login", login)
      + common(3, "minigame_yurb_property", {"key": "k", "value": "v"})
      + common(4, "minigame_yurb_pass_level", {"curBattle": 2, "star": [1, 0, 1]})
      + common(5, "mini_game_buy_skill", {"coin": 100}) + common(6, "mini_game_buy_skill", {"coin": -50})
      + common(7, "no_such_method", {}))
write("create-role", channel_login("OPEN2", "TOKEN2") + frame(16003, s("")) + frame(16004, s('{"uname":""}'))
      + frame(16004, s(json.dumps({"country": 1, "uname": "Fox"}))) + common(2, "login", {}))
write("money", channel_login("OPEN", "TOKEN") + common(2, "login", login)
      + common(3, "exchange_coin", {"pid": "g10", "cfg": [1, 99999], "buyQuantity": 100.0})
      + common(4, "req_taptap_purchase", {"order_id": ph("ORDER")})
      + common(5, "req_taptap_purchase", {"order_id": ph("ORDER")})
      + common(6, "req_taptap_purchase", {"order_id": ph("ORDER2")})
      + common(7, "exchange_coin", {"pid": "g10"}) + common(8, "gm_pay_voucher", {"id": "v30"})
      + common(9, "req_taptap_purchase", {"order_id": 7}) + common(10, "exchange_coin", {"pid": ["g10"]}))
write("bad-token", channel_login("OPEN", "TOKEN2"))
write("before-login", frame(16001) + common(2, "login", login))
write("length-ffffffff", b"\x76\0\0\0\xff\xff\xff\xff")
write("half-frame", frame(16004, s("x" * 40))[:30])
write("garbage-params", channel_login("OPEN", "TOKEN") + common(2, "minigame_yurb_property", "{nope"))
write("nested-params", channel_login("OPEN", "TOKEN") + common(2, "login", "[" * 2000 + "]" * 2000))
write("short-body", channel_login("OPEN", "TOKEN") + frame(16000, s("2")))
