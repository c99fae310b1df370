"""Every GIF resource, by id."""

from __future__ import annotations

from .bubbles import bubble
from .buttons import button
from .cards import card_back, card_face, card_fan
from .markers import place_marker, ready_marker
from .portraits import FEMALES, MALES, portrait
from .suits import CLUBS, DIAMONDS, HEARTS, SPADES
from .titlebar import CLOSE_IDS, MINIMISE_IDS, title_button


def declaration_bubble_size(n_chars, form):
    if form == 0:
        return {1: (93, 116), 2: (150, 130), 3: (189, 141)}[n_chars]
    return {1: (117, 116), 2: (176, 120), 3: (215, 130)}[n_chars]


DECLARATIONS = ["宣", "不说话", "跟", "独宣", "天宣", "投降", "天跟", "天独"]
DECLARATION_INK = {"宣": (200, 20, 30), "独宣": (200, 20, 30), "天宣": (200, 20, 30), "天独": (200, 20, 30),
                   "跟": (28, 84, 172), "天跟": (28, 84, 172), "不说话": (104, 84, 64), "投降": (96, 96, 108)}

TABLE_BUTTONS = ["发送", "聊天", "开始", "继续", "设置", "隐藏", "战绩", "历史", "规则", "退出"]


def build_pictures():
    pics = {}
    # full-size faces: ids base + 0..12 are ranks 3..K, A, 2
    for suit, base in ((DIAMONDS, 3), (CLUBS, 19), (HEARTS, 35), (SPADES, 51)):
        for i, rank in enumerate(range(3, 16)):
            pics[base + i] = card_face(suit, rank, 92, 122)
    pics[16] = card_face(None, 16, 92, 122)
    pics[17] = card_face(None, 17, 92, 122)
    pics[18] = card_back(78, 103)
    # small faces: per suit A, 2, 3 .. K
    for s, suit in enumerate((DIAMONDS, CLUBS, HEARTS, SPADES)):
        for i, rank in enumerate([14, 15] + list(range(3, 14))):
            pics[301 + 13 * s + i] = card_face(suit, rank, 72, 95)
    pics[353] = card_face(None, 16, 72, 95)
    pics[354] = card_face(None, 17, 72, 95)

    # table buttons, normal then hover
    for i, label in enumerate(TABLE_BUTTONS):
        size = (48, 30) if i == 0 else (55, 31)
        pics[150 + 2 * i] = button(*size, label, "panel")
        pics[151 + 2 * i] = button(*size, label, "panel_hover")
        if i >= 1:
            pics[283 + 2 * (i - 1)] = button(43, 24, label, "panel")
            pics[284 + 2 * (i - 1)] = button(43, 24, label, "panel_hover")

    # dialog buttons
    pics[170] = button(70, 29, "确定", "gold")
    pics[171] = button(70, 29, "确定", "gold_hover")
    pics[172] = button(70, 29, "取消", "steel")
    pics[173] = button(70, 29, "取消", "steel_hover")
    pics[174] = button(64, 26, "关闭", "red")
    pics[175] = button(64, 26, "开启", "green")
    pics[176] = button(64, 26, "蓝底", "blue")
    pics[177] = button(64, 26, "绿底", "green")

    # action bar
    ids = 178
    for label in ("出牌", "提示", "过"):
        for style in ("gold", "gold_hover", "grey"):
            pics[ids] = button(66, 38, label, style, px=17, tracking=0.25 if len(label) == 2 else 0)
            ids += 1
    for label in ("排序", "上一轮", "恢复"):
        for style in ("gold", "grey"):
            pics[ids] = button(66, 38, label, style, px=16)
            ids += 1

    # pass bubbles
    pics[235] = bubble(131, 102, "upleft", "过", (60, 84, 120))
    pics[238] = bubble(129, 100, "upright", "过", (60, 84, 120))

    # portraits
    for i, spec in enumerate(MALES):
        pics[240 + i] = portrait(spec, False)
    for i, spec in enumerate(FEMALES):
        pics[250 + i] = portrait(spec, True)

    # fans of 1..10 backs
    for n in range(1, 11):
        pics[259 + n] = card_fan(n, round(78 + 131 * (n - 1) / 9), round(103 + 41 * (n - 1) / 9))

    for i in range(3):
        pics[280 + i] = ready_marker(70, 29)
    for place in (1, 2, 3):
        pics[359 + place] = place_marker(70, 29, place)

    # declaration buttons and bubbles
    for d, label in enumerate(DECLARATIONS):
        pics[430 + 2 * d] = button(66, 38, label, "crimson", px=17 if len(label) < 3 else 16)
        pics[431 + 2 * d] = button(66, 38, label, "crimson_hover", px=17 if len(label) < 3 else 16)
        for form, tail in enumerate(("down", "left", "right")):
            pics[470 + 3 * d + form] = bubble(*declaration_bubble_size(len(label), form), tail, label,
                                              DECLARATION_INK[label])

    # quick phrases
    pics[516] = button(57, 13, "短语1", "gold", px=10.5, radius=4, tracking=0.02, bold=0.2)
    pics[517] = button(57, 13, "短语2", "gold", px=10.5, radius=4, tracking=0.02, bold=0.2)
    pics[518] = button(57, 13, "短语1", "gold_hover", px=10.5, radius=4, tracking=0.02, bold=0.2)
    pics[519] = button(57, 13, "短语2", "gold_hover", px=10.5, radius=4, tracking=0.02, bold=0.2)

    for kind, ids_ in (("close", CLOSE_IDS), ("minimise", MINIMISE_IDS)):
        for pid, state in zip(ids_, ("normal", "hover", "pressed")):
            pics[pid] = title_button(kind, state)
    return pics
