"""Buttons: rounded faces, with words or an icon where the frame carries them.

Most button frames of the table are backgrounds the game stretches (nine-slice)
and writes its own localised label over ("補牌", "不補牌", "確定", ...): those
get no words here, or the text would show twice; their corners stay inside the
outer thirds of the frame so that stretching keeps them round. The table says
what each frame shows.
"""

from .canvas import Canvas

GREEN = (46, 160, 70, 255)
RED = (196, 52, 44, 255)
BLUE = (40, 100, 180, 255)
ORANGE = (226, 130, 30, 255)
DARK = (30, 34, 40, 230)
WHITE = (255, 255, 255, 255)
FACEBOOK = (59, 89, 152, 255)

# frame -> (face colour, what is on it: None for a background the game labels,
# "word:<text>" for words, "icon:<name>" for an icon)
BUTTONS = {
    "btn_ui_submit.png": (GREEN, None),  # hit, confirm, yes
    "btn_ui_clean.png": (RED, None),  # stand, clear, no
    "btn_ui_other.png": (BLUE, None),  # surrender, split, double; the rules and emoticon buttons
    "btn_sit.png": (ORANGE, None),  # "Sit"
    "btn_side.png": (DARK, None),  # the betting panel's tab and body
    "common_word_ok.png": (None, "word:確定"),
    "btn_back_on.png": (DARK, "icon:back"),
    "btn_back_down.png": ((16, 18, 22, 240), "icon:back"),
    "BT_back.png": (DARK, "icon:back"),
    "btn_close_on.png": (RED, "icon:close"),
    "btn_close_down.png": ((140, 30, 26, 255), "icon:close"),
    "common_btn_intro.png": (None, "word:?"),
    "game_emoticons.png": (None, "icon:smile"),
    "game_side_arror.png": (None, "icon:left"),
    "game_arrow.png": (None, "icon:down"),
    # The login screen: the game writes the guest, Facebook and maker-account words and the hint's words.
    "BT_guest_01.png": (ORANGE, None),
    "BT_guest_02.png": ((176, 96, 20, 255), None),
    "BT_facebook_01.png": (FACEBOOK, None),
    "BT_facebook_02.png": ((40, 62, 110, 255), None),
    "BT_morvanta_01.png": (GREEN, None),
    "BT_morvanta_02.png": ((30, 112, 48, 255), None),
    "BT_login_01.png": (GREEN, "word:登入"),
    "BT_login_02.png": ((30, 112, 48, 255), "word:登入"),
    "BT_send_01.png": (BLUE, None),
    "BT_send_02.png": ((26, 70, 130, 255), None),
    "select_01.png": ((250, 250, 250, 255), None),  # an edit box's frame, stretched
    # The lobby: the table buttons, the top row and the bottom bar; the game writes the chips button's words.
    "btn_table_01.png": ((40, 110, 70, 255), "word:ROOMS"),
    "btn_table_02.png": ((190, 120, 20, 255), "word:PLAY"),
    "btn_setting.png": (DARK, "word:SET"),
    "btn_events.png": (DARK, "word:EVT"),
    "btn_info.png": (DARK, "word:i"),
    "btn_intro.png": (DARK, "word:?"),
    "btn_mission.png": (DARK, "word:TASK"),
    "btn_invite.png": (DARK, "word:INV"),
    "btn_function_bg.png": ((20, 22, 28, 200), None),
    "btn_shop.png": (BLUE, "word:SHOP"),
    "btn_rank.png": (BLUE, "word:RANK"),
    "btn_getchip_on.png": (ORANGE, None),
    "btn_getchip_down.png": ((176, 96, 20, 255), None),
    "lobby_marquee_bg.png": ((0, 0, 0, 150), None),
}

ROUND = {"btn_back_on.png", "btn_back_down.png", "btn_close_on.png", "btn_close_down.png"}


def lighter(colour, amount=60):
    return tuple(min(255, c + amount) for c in colour[:3]) + (colour[3],)


def face(canvas, colour, round_face):
    w, h = canvas.width, canvas.height
    if round_face:
        d = min(w, h) - 1
        box = ((w - d) / 2, (h - d) / 2, (w + d) / 2, (h + d) / 2)
        canvas.ellipse(box, fill=colour, outline=lighter(colour, 90), width=1)
        return
    radius = min(w, h) / 3 - 0.5
    canvas.rounded((0.5, 0.5, w - 0.5, h - 0.5), radius, fill=colour, outline=lighter(colour, 90), width=1)
    # A soft highlight on the upper half gives the face its relief.
    canvas.rounded((2, 1.5, w - 2, h / 2), max(0.5, radius - 1.5), fill=(255, 255, 255, 40))


def icon(canvas, name):
    w, h = canvas.width, canvas.height
    cx, cy, s = w / 2, h / 2, min(w, h)
    if name == "back":
        canvas.line([(cx + s * 0.12, cy - s * 0.22), (cx - s * 0.12, cy), (cx + s * 0.12, cy + s * 0.22)],
                    fill=WHITE, width=s * 0.1)
    elif name == "close":
        r = s * 0.2
        canvas.line([(cx - r, cy - r), (cx + r, cy + r)], fill=WHITE, width=s * 0.1)
        canvas.line([(cx - r, cy + r), (cx + r, cy - r)], fill=WHITE, width=s * 0.1)
    elif name == "smile":
        r = s * 0.45
        canvas.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(250, 200, 40, 255), outline=(120, 80, 0, 255),
                       width=s * 0.05)
        for dx in (-0.16, 0.16):
            canvas.ellipse((cx + s * dx - s * 0.05, cy - s * 0.18, cx + s * dx + s * 0.05, cy - s * 0.04),
                           fill=(60, 40, 0, 255))
        canvas.arc((cx - s * 0.25, cy - s * 0.2, cx + s * 0.25, cy + s * 0.27), 20, 160, fill=(60, 40, 0, 255),
                   width=s * 0.06)
    elif name == "left":
        canvas.polygon([(w * 0.75, h * 0.15), (w * 0.2, h * 0.5), (w * 0.75, h * 0.85)], fill=WHITE)
    elif name == "down":
        canvas.polygon([(w * 0.15, h * 0.25), (w * 0.85, h * 0.25), (w * 0.5, h * 0.85)],
                       fill=(255, 220, 60, 255))


def button(name, width_px, height_px, scale):
    colour, content = BUTTONS[name]
    canvas = Canvas(width_px, height_px, scale)
    if colour is not None:
        face(canvas, colour, name in ROUND)
    if content:
        kind, _, what = content.partition(":")
        if kind == "word":
            canvas.text((canvas.width / 2, canvas.height / 2), what, canvas.width * 0.86, canvas.height * 0.8,
                        fill=WHITE, stroke=0.8, stroke_fill=(30, 30, 30, 255))
        elif kind == "icon":
            icon(canvas, what)
    return canvas.finish()
