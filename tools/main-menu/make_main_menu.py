#!/usr/bin/env python3
"""Writes the main menu scene assets/scenes/MainMenu.json: the main screen, the one- and two-player sub-panels,
the hero and weapon selection panels, the level lists, settings, style and the exit question.

Run from anywhere: python3 tools/main-menu/make_main_menu.py
Edit the layout here, not the generated file. Every panel is laid out on the 1280x720 reference canvas and
stays inside it, so it fits the wider phones too. On a phone 412 CSS pixels tall a unit is 0.57 CSS pixels, so
buttons are at least 88 units on their short side (48 px for a thumb) and text never shrinks below 22 (12 px).
"""

import json
import sys
from pathlib import Path

OUTPUT = Path(__file__).resolve().parents[2] / "assets" / "scenes" / "MainMenu.json"
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "catalogue"))
import catalogue  # noqa: E402  (the heroes, the weapons and the arenas, in the selectors' order)

# The smallest size a best-fitting label may shrink to: 12 CSS pixels on a phone 412 pixels tall.
MIN_FONT = 22
BLUE = "#3C7DD9"
GREEN = "#2FA84F"
RED = "#C0392B"
GREY = "#5A6270"
PANEL = "#20242E"
DIM = "#000000AA"


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchorMax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchorMax or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def fill():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def obj(name, components, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text(word, size=34, color="#FFFFFF", key=None, align="middleCenter", bold=True, fit=True):
    c = {"type": "UIText", "text": word, "fontSize": size, "alignment": align, "wrap": False, "color": color,
         "raycastTarget": False, "bold": bold}
    if fit:
        c["bestFit"] = True
        c["minFontSize"] = max(MIN_FONT, size // 2)
    comps = [c]
    if key:
        comps.append({"type": "LocaleString", "Key": key})
    return comps


def label(word, key=None, size=34, color="#FFFFFF", name="Label", pad=16):
    return obj(name, [rect((0, 0), (-2 * pad, 0), (0, 0), (1, 1))] + text(word, size, color, key))


def call(target, component, operation):
    return {"target": target, "component": component, "operation": operation}


def button(name, pos, size, calls, word=None, key=None, color=BLUE, font=34, extra=None, children=None,
           anchor=(0.5, 0.5), sprite="Button"):
    pivot = (0.5, 0.5) if tuple(anchor) == (0.5, 0.5) else anchor
    comps = [rect(pos, size, anchor, pivot=pivot), {"type": "UIImage", "sprite": sprite, "color": color},
             {"type": "Button", "onClick": calls}, {"type": "ButtonEffect"}]
    comps += extra or []
    kids = []
    if word is not None:
        kids.append(label(word, key, font))
    kids += children or []
    return obj(name, comps, kids)


def caption(word, key, y=-30, size=56, width=900, name="Caption", color="#FFFFFF"):
    return obj(name, [rect((0, y), (width, 80), (0.5, 1), pivot=(0.5, 1))] + text(word, size, color, key))


def frame(size, children, name="Frame", pos=(0, 0)):
    return obj(name, [rect(pos, size), {"type": "UIImage", "sprite": "Panel", "color": PANEL}], children)


def panel(name, children, extra=None, color=DIM):
    comps = [fill(), {"type": "UIImage", "color": color}, {"type": "UIPanel", "effect": False, "effectTime": 0.3}]
    comps += extra or []
    return obj(name, comps, children)


C = "@Canvas/"

# ---------------------------------------------------------------- main screen
main_buttons = [
    obj("Title", [rect((0, 250), (1100, 130))] + text("Ragdoll Brawl", 96, fit=False) + [{"type": "TextColor"}]),
    button("OnePlayer", (0, 110), (460, 96), [call(C[:-1], "MainMenu", "_1PlayerClick")], "1 Player", "OnePlayer",
           GREEN, 40),
    button("TwoPlayers", (0, 0), (460, 96), [call(C[:-1], "MainMenu", "_2PlayerClick")], "2 Players", "TwoPlayers",
           GREEN, 40),
    button("Multiplayer", (0, -110), (460, 96), [call(C[:-1], "MainMenu", "OnMultiplayerClick")], "Multiplayer",
           "Multiplayer", BLUE, 40),
    button("Settings", (-450, -255), (280, 88), [call(C[:-1], "MainMenu", "optionsPanelClick")], "Settings",
           "Settings", GREY, 30),
    button("Style", (-150, -255), (280, 88), [call(C[:-1], "MainMenu", "stylePanelClick")], "Style", "Style", GREY,
           30),
    button("Language", (150, -255), (280, 88), [call(C + "Language", "LanguageButton", "ChangeLanguage")],
           "Language", None, GREY, 28, extra=[{"type": "LanguageButton"}]),
    button("Exit", (450, -255), (280, 88), [call(C[:-1], "MainMenu", "ExitClick")], "Exit", "Exit", RED, 30),
    # The store page of the maker's other game, named in the settings (store.linkGameId).
    button("MoreGames", (470, 0), (260, 88), [call(C + "MoreGames", "LinkButton", "OnClick")], "More games",
           "MoreGames", BLUE, 30, extra=[{"type": "LinkButton"}]),
]


# ---------------------------------------------------------------- sub-panels
def start_panel(name, two):
    p = C + name
    rows = [("Continue", "Continue", "OnContinueClick", GREEN), ("SelectLevel", "SelectLevel", "OnLevelSelectClick", BLUE),
            ("Endless", "EndlessButton", "OnEndlessModeClick", BLUE)]
    if two:
        rows.append(("PvP", "PvPButton", "OnPvPClick", BLUE))
    kids = [caption("2 Players" if two else "1 Player", "TwoPlayers" if two else "OnePlayer", -28, 52)]
    top = 150 if two else 100
    for i, (n, key, op, color) in enumerate(rows):
        kids.append(button(n, (0, top - i * 100), (460, 88), [call(p, "StartGamePanel", op)], n, key, color, 34))
    kids.append(button("Back", (0, 40), (300, 88), [call(p, "StartGamePanel", "OnBackClick")], "Back", "Back", GREY,
                       32, anchor=(0.5, 0)))
    height = 640 if two else 540
    return panel(name, [frame((620, height), kids)],
                 [{"type": "StartGamePanel", "TwoPlayersPanel": two,
                   "LevelSelectPanel": C + ("Levels2P" if two else "Levels1P"),
                   "SelectorPanel": C + ("SelectorDuo" if two else "SelectorSolo")}])


# ---------------------------------------------------------------- carousels
HEROES = catalogue.hero_templates()
WEAPONS = catalogue.weapon_templates()


def selector(name, panel_path, pos, heroes, word_key, word):
    path = panel_path + "/" + name
    items = HEROES if heroes else WEAPONS
    comps = [rect(pos, (380, 200)), {"type": "Selector", "templates": items,
                                     "sprites": [] if heroes else ["IconEmptyHands"]}]
    kids = [
        obj("Back", [rect((0, 0), (260, 200)), {"type": "UIImage", "sprite": "Panel", "color": "#FFFFFF18",
                                                 "raycastTarget": False}]),
        obj("CurItem", [rect((0, 6), (200, 170)), {"type": "UIImage", "color": "#FFFFFF00", "raycastTarget": False,
                                                    "preserveAspect": True}]),
        obj("Caption", [rect((0, -8), (260, 40), (0.5, 0), pivot=(0.5, 0))] + text(word, 26, "#DDE3EE", word_key)),
        button("Prev", (-150, 0), (88, 140), [call(path, "Selector", "PrevItem")], color="#00000055",
               children=[obj("Icon", [rect((0, 0), (56, 56)), {"type": "UIImage", "sprite": "ArrowLeft",
                                                                  "raycastTarget": False}])]),
        button("Next", (150, 0), (88, 140), [call(path, "Selector", "NextItem")], color="#00000055",
               children=[obj("Icon", [rect((0, 0), (56, 56)), {"type": "UIImage", "sprite": "ArrowRight",
                                                                  "raycastTarget": False}])]),
    ]
    return obj(name, comps, kids)


def player_label(word, key, pos):
    return obj(word.replace(" ", ""), [rect(pos, (380, 50))] + text(word, 34, "#FFD75A", key))


def selector_panel(name, two, online=False):
    p = C + name
    kids = [obj("Frame", [rect((0, 0), (1200, 680)), {"type": "UIImage", "sprite": "Panel", "color": "#20242E"}])]
    kids.append(obj("Caption", [rect((0, 300), (900, 70))] + text("Endless", 50, "#FFFFFF", "Endless")))
    extra = {"type": "SelectorPanel", "caption": p + "/Caption", "P1HeroSelector": p + "/P1Hero",
             "P1WeaponSelector": p + "/P1Weapon", "startButton": p + "/Start"}
    if two:
        kids += [player_label("Player 1", "Player1", (-300, 225)), player_label("Player 2", "Player2", (300, 225)),
                 selector("P1Hero", p, (-300, 95), True, "Hero", "Hero"),
                 selector("P1Weapon", p, (-300, -125), False, "Weapon", "Weapon"),
                 selector("P2Hero", p, (300, 95), True, "Hero", "Hero"),
                 selector("P2Weapon", p, (300, -125), False, "Weapon", "Weapon")]
        extra["P2HeroSelector"] = p + "/P2Hero"
        extra["P2WeaponSelector"] = p + "/P2Weapon"
    elif online:
        kids += [
            obj("NickLabel", [rect((-330, 210), (260, 60))] + text("Nickname", 30, "#DDE3EE", "Nickname")),
            obj("Nickname", [rect((40, 210), (420, 88)), {"type": "UIImage", "sprite": "Panel", "color": "#FFFFFF22"},
                             {"type": "UIInputField", "characterLimit": 16, "textComponent": p + "/Nickname/Text",
                              "placeholder": p + "/Nickname/Placeholder",
                              "onValueChanged": [call(p + "/Check", "InputFieldCheck", "checkField")]}],
                [obj("Text", [rect((0, 0), (-32, 0), (0, 0), (1, 1))] +
                     text("", 32, "#FFFFFF", None, "middleLeft", False, False)),
                 obj("Placeholder", [rect((0, 0), (-32, 0), (0, 0), (1, 1))] +
                     text("Nickname", 32, "#FFFFFF66", "Nickname", "middleLeft", False, False))]),
            obj("Check", [rect((300, 210), (64, 64)), {"type": "UIImage", "sprite": "MarkNo", "raycastTarget": False},
                          {"type": "InputFieldCheck", "OKSprite": "MarkOK", "NotOKSprite": "MarkNo",
                           "inputFieldText": p + "/Nickname", "minLength": 3}]),
            selector("P1Hero", p, (-220, 15), True, "Hero", "Hero"),
            selector("P1Weapon", p, (220, 15), False, "Weapon", "Weapon"),
            obj("Loading", [rect((0, -165), (900, 60))] + text("Searching", 34, "#FFD75A", "Searching"),
                active=False),
            obj("NoConnection", [rect((0, -165), (900, 60))] + text("No connection", 34, "#FF6B5A", "NoConnection"),
                active=False),
            # A friend's match on the configured match server: make a room and tell its code, or type one.
            obj("Friend", [rect((0, -165), (1000, 88))], [
                button("Create", (-330, 0), (320, 88), [call(p, "SelectorPanel", "OnFriendClick")], "Play a friend",
                       "PlayFriend", BLUE, 30),
                obj("Code", [rect((60, 0), (240, 88)), {"type": "UIImage", "sprite": "Panel", "color": "#FFFFFF22"},
                             {"type": "UIInputField", "characterLimit": 5, "textComponent": p + "/Friend/Code/Text",
                              "placeholder": p + "/Friend/Code/Placeholder"}],
                    [obj("Text", [rect((0, 0), (-32, 0), (0, 0), (1, 1))] +
                         text("", 32, "#FFFFFF", None, "middleCenter", False, False)),
                     obj("Placeholder", [rect((0, 0), (-32, 0), (0, 0), (1, 1))] +
                         text("Code", 32, "#FFFFFF66", "RoomCode", "middleCenter", False, False))]),
                button("Join", (310, 0), (200, 88), [call(p, "SelectorPanel", "OnJoinClick")], "Join", "Join", GREEN,
                       30),
            ], active=False),
            obj("FriendStatus", [rect((0, -165), (1000, 60))] + text("", 34, "#FFD75A", None, fit=False),
                active=False),
        ]
        extra["loadingText"] = p + "/Loading"
        extra["noConnectionText"] = p + "/NoConnection"
        extra["friendRow"] = p + "/Friend"
        extra["roomCodeInput"] = p + "/Friend/Code"
        extra["friendText"] = p + "/FriendStatus"
        extra["inputText"] = p + "/Nickname"
    else:
        kids += [player_label("Player 1", "Player1", (0, 225)),
                 selector("P1Hero", p, (-220, 40), True, "Hero", "Hero"),
                 selector("P1Weapon", p, (220, 40), False, "Weapon", "Weapon")]
    kids += [button("Back", (-200, -275), (300, 88), [call(p, "SelectorPanel", "OnBackClick")], "Back", "Back", GREY),
             button("Start", (200, -275), (300, 88), [call(p, "SelectorPanel", "OnStartClick")], "Start", "Start",
                    GREEN)]
    return panel(name, kids, [extra])


# ---------------------------------------------------------------- level lists
def level_panel(name, two):
    """The level list: one button per campaign level, made when the menu loads from the build list, so the
    grid grows with the campaign and scrolls; each button shows a picture drawn from its level's scene."""
    p = C + name
    content = p + "/Frame/List/Content"
    t = p + "/ButtonTemplate"
    template = obj("ButtonTemplate", [rect((0, 0), (200, 150)), {"type": "UIImage", "sprite": "Button",
                                                                  "color": BLUE},
                                      {"type": "Button", "onClick": [call(t, "lvlButton", "LoadLevel")]},
                                      {"type": "ButtonEffect"},
                                      {"type": "lvlButton", "lockedImage": t + "/Lock", "currentMark": t + "/Current",
                                       "picture": t + "/Picture"}],
                   [obj("Picture", [rect((0, -8), (184, 98), (0.5, 1), pivot=(0.5, 1)),
                                    {"type": "UIImage", "sprite": "Panel", "color": "#14161C",
                                     "raycastTarget": False}, {"type": "RectMask"}]),
                    obj("Number", [rect((0, 4), (0, 40), (0, 0), (1, 0), (0.5, 0))] + text("1", 32, fit=False)),
                    obj("Current", [rect((0, 0), (16, 16), (0, 0), (1, 1)),
                                    {"type": "UIImage", "sprite": "FrameMark", "raycastTarget": False}]),
                    obj("Lock", [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                                 {"type": "UIImage", "color": "#14161CC8", "raycastTarget": False}],
                        [obj("Icon", [rect((0, 10), (72, 72)), {"type": "UIImage", "sprite": "IconLock",
                                                               "raycastTarget": False}])])],
                   active=False)
    lst = obj("List", [rect((0, -10), (940, 380)), {"type": "UIImage", "color": "#00000030"}, {"type": "RectMask"},
                       {"type": "ScrollView", "content": content, "scrollBar": p + "/Frame/List/Bar"}],
              [obj("Content", [rect((0, 0), (-30, 500), (0, 1), (1, 1), (0.5, 1)),
                               {"type": "GridLayoutGroup", "cellSize": [200, 150], "spacing": [20, 20],
                                "columns": 4, "padding": [25, 25, 12, 12]},
                               {"type": "LevelSelector", "TwoPlayersMode": two, "buttonTemplate": t,
                                "scroll": p + "/Frame/List/Bar", "scrollView": p + "/Frame/List"}]),
               obj("Bar", [rect((0, 0), (18, 0), (1, 0), (1, 1), (1, 0.5)), {"type": "UIImage", "color": "#FFFFFF22"},
                           {"type": "ScrollBar", "handle": p + "/Frame/List/Bar/Handle", "size": 0.3}],
                   [obj("Handle", [fill(), {"type": "UIImage", "color": "#FFFFFF88"}])])])
    kids = [caption("Select Level", "SelectLevel", -20, 50),
            obj("Mode", [rect((0, -96), (600, 40), (0.5, 1), pivot=(0.5, 1))] +
                text("2 Players" if two else "1 Player", 28, "#FFD75A", "TwoPlayers" if two else "OnePlayer")),
            lst,
            button("Back", (0, 24), (300, 88), [call(content, "LevelSelector", "BackClick")], "Back", "Back", GREY,
                   anchor=(0.5, 0))]
    return panel(name, [frame((1040, 660), kids), template])


# ---------------------------------------------------------------- settings and style
def tumbler_row(name, word, key, pos, kind, keys, switch="Tumbler", page="General", kind_field="tumblerType"):
    path = C + "SettingsPanel/Frame/" + page + "/" + name
    component = {"type": switch, "text": path + "/Value", "localeStrings": keys}
    if kind is not None:
        component[kind_field] = kind
    return obj(name, [rect(pos, (580, 90)), component],
               [obj("Name", [rect((-175, 0), (230, 80))] + text(word, 32, "#DDE3EE", key, "middleLeft")),
                button("Left", (-10, 0), (88, 88), [call(path, switch, "OnLeftClick")], color="#00000055",
                       children=[obj("Icon", [rect((0, 0), (48, 48)), {"type": "UIImage", "sprite": "ArrowLeft",
                                                                          "raycastTarget": False}])]),
                obj("Value", [rect((115, 0), (150, 80))] + text("On", 30, "#FFFFFF", None)),
                button("Right", (240, 0), (88, 88), [call(path, switch, "OnRightClick")], color="#00000055",
                       children=[obj("Icon", [rect((0, 0), (48, 48)), {"type": "UIImage", "sprite": "ArrowRight",
                                                                          "raycastTarget": False}])])])


def screen_row(name, word, key, pos, kind, keys):
    return tumbler_row(name, word, key, pos, kind, keys, "ScreenSwitch", "Screen", "screenType")


def settings_page(name, shown, rows):
    return obj(name, [fill()], rows, **({} if shown else {"active": False}))


# Two pages under two tabs, each with two columns of three rows, so that every arrow stays a thumb's size with
# room to spare: sound and comfort on the first, the joystick and the screen on the second. The screen's rows
# hide where the device cannot offer them, the density lowest of all, so a hidden row leaves no hole between.
LEFT_COLUMN, RIGHT_COLUMN = -300, 300
ROWS = [150, 45, -60]
SETTINGS_TABS = [("GeneralTab", "General", "General", "OnFirstPageClick", BLUE),
                 ("ScreenTab", "Screen", "Screen", "OnSecondPageClick", GREY)]
general_page = settings_page("General", True, [
    tumbler_row("Music", "Music", "Music", (LEFT_COLUMN, ROWS[0]), 0, ["On", "Off"]),
    tumbler_row("Sound", "Sound", "Sound", (LEFT_COLUMN, ROWS[1]), 1, ["On", "Off"]),
    # The player's no to usage analytics, kept by the analytics service.
    tumbler_row("Analytics", "Analytics", "Analytics", (LEFT_COLUMN, ROWS[2]), None, ["On", "Off"],
                "AnalyticsSwitch"),
    # The comfort switches: screen shake and impact flashes, slow motion on every contact, on damaging hits only
    # or never, and a short vibration on heavy blows where the device can (off unless asked for).
    tumbler_row("Effects", "Shake, flash", "Effects", (RIGHT_COLUMN, ROWS[0]), 3, ["On", "Off"]),
    tumbler_row("SlowMotion", "Slow motion", "SlowMotion", (RIGHT_COLUMN, ROWS[1]), 6,
                ["SlowMotionAlways", "SlowMotionHits", "Off"]),
    tumbler_row("Haptics", "Vibration", "Vibration", (RIGHT_COLUMN, ROWS[2]), 7, ["Off", "On"]),
])
screen_page = settings_page("Screen", False, [
    tumbler_row("Joystick", "Joystick", "Joystick", (LEFT_COLUMN, ROWS[0]), 2, ["Right", "Left"], page="Screen"),
    tumbler_row("StickMode", "Joystick base", "StickMode", (LEFT_COLUMN, ROWS[1]), 4, ["Fixed", "Floating"],
                page="Screen"),
    tumbler_row("StickSize", "Joystick size", "StickSize", (LEFT_COLUMN, ROWS[2]), 5, ["Small", "Medium", "Large"],
                page="Screen"),
    screen_row("Fullscreen", "Fullscreen", "Fullscreen", (RIGHT_COLUMN, ROWS[0]), 0, ["Off", "On"]),
    # The drawing density in the browser: sharper costs more of every frame.
    screen_row("Sharpness", "Sharpness", "Sharpness", (RIGHT_COLUMN, ROWS[1]), 1,
               ["Density1", "Density15", "Density2", "DensityFull"]),
])
settings_tabs = [button(n, ((i - 0.5) * 320, -28), (300, 88), [call(C + "SettingsPanel", "SettingsPanel", op)], word,
                        key, color, 32, anchor=(0.5, 1))
                 for i, (n, word, key, op, color) in enumerate(SETTINGS_TABS)]
settings = panel("SettingsPanel", [frame((1220, 680), settings_tabs + [
    general_page, screen_page,
    button("Back", (0, 36), (300, 88), [call(C + "SettingsPanel", "SettingsPanel", "OnBackClick")], "Back", "Back", GREY,
           anchor=(0.5, 0)),
])], [{"type": "SettingsPanel", "musicTumbler": C + "SettingsPanel/Frame/General/Music",
       "soundTumbler": C + "SettingsPanel/Frame/General/Sound",
       "joystickTumbler": C + "SettingsPanel/Frame/Screen/Joystick",
       "effectsTumbler": C + "SettingsPanel/Frame/General/Effects",
       "slowMotionTumbler": C + "SettingsPanel/Frame/General/SlowMotion",
       "pages": [C + "SettingsPanel/Frame/General", C + "SettingsPanel/Frame/Screen"],
       "tabs": [C + "SettingsPanel/Frame/" + t[0] for t in SETTINGS_TABS]}])

STYLES = [("Classic", "Dark", "Dark", "OnClassicThemeClick", "#14161C"),
          ("White", "Light", "Light", "OnWhiteThemeClick", "#F2F2EE"),
          ("Colour", "Colour", "Colour", "OnColorThemeClick", "#7EC8E3")]
style_kids = [caption("Style", "Style", -28, 52)]
for i, (n, word, key, op, swatch) in enumerate(STYLES):
    x = (i - 1) * 250
    style_kids.append(button(n, (x, 20), (220, 200), [call(C + "StylePanel", "StylePanel", op)], color=BLUE,
                             children=[obj("Swatch", [rect((0, 26), (170, 100)),
                                                      {"type": "UIImage", "sprite": "RoundedBox", "color": swatch,
                                                       "raycastTarget": False}]),
                                       obj("Label", [rect((0, -62), (200, 50))] + text(word, 30, "#FFFFFF", key))]))
style_kids.append(obj("Pointer", [rect((-250, -100), (200, 10)), {"type": "UIImage", "color": "#FFD75A",
                                                                   "raycastTarget": False}]))
style_kids.append(button("Back", (0, 36), (300, 88), [call(C + "StylePanel", "StylePanel", "OnBackClick")], "Back",
                         "Back", GREY, anchor=(0.5, 0)))
style = panel("StylePanel", [frame((860, 520), style_kids)],
              [{"type": "StylePanel", "buttons": [C + "StylePanel/Frame/" + s[0] for s in STYLES],
                "Selector": C + "StylePanel/Frame/Pointer"}])

# ---------------------------------------------------------------- exit question
exit_panel = panel("ExitPanel", [frame((640, 320), [
    obj("Question", [rect((0, -40), (600, 120), (0.5, 1), pivot=(0.5, 1))] + text("Quit", 48, key="Quit")),
    button("Yes", (-150, 60), (240, 84), [call(C + "ExitPanel", "ExitPanel", "Exit")], "Yes", "Yes", RED,
           anchor=(0.5, 0)),
    button("No", (150, 60), (240, 84), [call(C + "ExitPanel", "UIPanel", "Close")], "No", "No", BLUE,
           anchor=(0.5, 0)),
])], [{"type": "ExitPanel"}])

canvas = obj("Canvas", [{"type": "Canvas", "matchByAspect": True}, fill(),
                        {"type": "MainMenu", "_1PlayerPanel": C + "OnePlayerPanel",
                         "_2PlayersPanel": C + "TwoPlayersPanel", "multiplayerPanel": C + "SelectorOnline",
                         "optionsPanel": C + "SettingsPanel", "stylePanel": C + "StylePanel",
                         "levelSelectPanel": C + "Levels1P", "exitPanel": C + "ExitPanel"}],
             # The hit texts of the fight behind the menu go under every button and panel.
             [obj("WorldLabels", [fill()])] +
             main_buttons + [start_panel("OnePlayerPanel", False), start_panel("TwoPlayersPanel", True),
                             selector_panel("SelectorSolo", False), selector_panel("SelectorDuo", True),
                             selector_panel("SelectorOnline", False, True),
                             level_panel("Levels1P", False), level_panel("Levels2P", True),
                             settings, style, exit_panel])

scene = {
    "comment": "Generated by tools/main-menu/make_main_menu.py; edit the tables there. The main menu: modes, "
               "heroes and weapons, the level lists, settings and style.",
    "objects": [
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 6, "backgroundColor": "#14161C"}]},
        {"template": "SoundManager"},
        {"template": "MusicManager"},
        {"template": "MyAdsManager"},
        {"template": "Ads"},
        {"template": "CrossPromotion"},
        {"template": "Analytics"},
        {"name": "Background", "components": [
            {"type": "SpriteRenderer", "sprite": "ArenaDark", "size": [80, 45], "sortingOrder": -10},
            {"type": "BackgroundManager", "Backgrounds": ["ArenaDark", "ArenaWhite", "ArenaColor"]}]},
        {"name": "AttractMode", "components": [
            {"type": "AttractMode", "arenas": catalogue.menu_arenas(), "offset": 7.0,
             "spawnDistance": 2.2,
             "fighterTemplates": catalogue.hero_templates("AI")}]},
        canvas,
    ],
}

target = Path(sys.argv[1]) if len(sys.argv) > 1 else OUTPUT
target.write_text(json.dumps(scene, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
