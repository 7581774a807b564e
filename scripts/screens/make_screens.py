#!/usr/bin/env python3
"""Writes the game's screen files into data/: the intro vyndar10.dat, the
nine manual pages vynin101.dat .. vynin109.dat (the front end's
instructions and the simulator's help) and the five mission briefings
vynb0.dat .. vynb4.dat.

Run it after changing a screen:  python3 scripts/screens/make_screens.py
The .dat files it writes are committed.
"""

import os
import random
import sys

sys.dont_write_bytecode = True

from canvas import COLS, Canvas

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

# The simulator's own pictures, so the manual shows what the bridge shows.
HEAVY_PICTURE = "Φ░═▀═░Φ"
LIGHT_PICTURE = " ◄Ö░Ö► "
SHIP_PICTURE = [
    "  ▄▄█▄▄ {12}◄{7}███████████▒▒▒",
    " ███████ ▄██▀",
    "████{9}o{7}███████▓▓▓▓",
    " ███████ ▀██▄",
    "  ▀▀█▀▀ {12}◄{7}███████████▒▒▒",
]

# A block font, five rows high, for the title.
FONT = {
    "V": ["██  ██", "██  ██", "██  ██", " ████ ", "  ██  "],
    "Y": ["██  ██", "██  ██", " ████ ", "  ██  ", "  ██  "],
    "N": ["██  ██", "███ ██", "██████", "██ ███", "██  ██"],
    "D": ["█████ ", "██  ██", "██  ██", "██  ██", "█████ "],
    "A": [" ████ ", "██  ██", "██████", "██  ██", "██  ██"],
    "R": ["█████ ", "██  ██", "█████ ", "██ ██ ", "██  ██"],
    "L": ["██    ", "██    ", "██    ", "██    ", "██████"],
    "H": ["██  ██", "██  ██", "██████", "██  ██", "██  ██"],
    "U": ["██  ██", "██  ██", "██  ██", "██  ██", " ████ "],
    "E": ["██████", "██    ", "█████ ", "██    ", "██████"],
}


def big_word(canvas, row, word, colours, shadow=1):
    width = len(word) * 7 - 1
    col = 1 + (COLS - width) // 2
    canvas.fill(row, col - 1, row + 5, col + width + 1)
    for line in range(5):
        text = " ".join(FONT[letter][line] for letter in word)
        for i, ch in enumerate(text):
            if ch != " ":
                canvas.put(row + line + 1, col + i + 1, "▒", shadow)
        for i, ch in enumerate(text):
            if ch != " ":
                canvas.put(row + line, col + i, "█", colours[line])


def starfield(canvas, seed, count, top=2, bottom=22, left=2, right=COLS - 1):
    rng = random.Random(seed)
    for _ in range(count):
        row, col = rng.randint(top, bottom), rng.randint(left, right)
        canvas.put(row, col, rng.choice("·∙.*"), rng.choice([8, 8, 7, 9, 15, 11]))


# ---------------------------------------------------------------- intro

def intro():
    c = Canvas()
    starfield(c, 1701, 70)
    c.frame(1, 1, 23, COLS, "double", 1)
    big_word(c, 2, "VYNDAR", [15, 11, 11, 3, 9], shadow=1)
    big_word(c, 8, "DRALHUNE", [15, 11, 11, 3, 9], shadow=1)
    c.fill(14, 16, 14, 64)
    c.centre(14, "{14}═══{15}  Tactical Starship Combat Simulator  {14}═══")
    c.fill(15, 30, 15, 50)
    c.centre(15, "{8}Version 1.0 · Fleet Academy")
    c.fill(16, 5, 21, 75)
    for i, line in enumerate(SHIP_PICTURE):
        c.write(16 + i, 8, line, 7)
    c.write(18, 33, "{12}═══════════════════════ {14}*")
    c.write(17, 63, HEAVY_PICTURE, 8)
    c.write(19, 60, LIGHT_PICTURE, 8)
    c.write(16, 66, "{8}∙", 8)
    c.fill(21, 5, 21, 75)
    c.centre(21, "{7}One mission, one ship, one crew.  {15}Command them well.")
    c.label(23, 1, COLS, "{15}Press {14}SPACE{15} to report to the bridge", 1)
    c.end_cursor(22, 40)
    return c


# ---------------------------------------------------------- the manual

def manual_page(number, title):
    c = Canvas()
    c.frame(1, 1, 23, COLS, "double", 9)
    c.label(1, 1, COLS, "{15}VYNDAR DRALHUNE  {8}·{7}  Training Manual", 9)
    c.centre(2, f"{{14}}{number}  {{8}}│  {{11}}{title}")
    c.rule(3, 1, COLS, 9)
    c.write(23, 4, f"[ {{7}}Page {{15}}{number}{{7}} of {{15}}9{{9}} ]", 9)
    if number < 9:
        footer = "{7}Any key: next page"
    else:
        footer = "{7}Any key: back to duty"
    c.write(23, COLS - 3 - len("[ Any key: next page ]") - (2 if number == 9 else 0),
            f"[ {footer}{{9}} ]", 9)
    c.end_cursor(22, 77)
    return c


def text_block(c, row, lines, col=4, fg=7):
    """Lines of body text inside a page frame, which leaves columns 3..77."""
    for i, line in enumerate(lines):
        c.write(row + i, col, line, fg, limit=COLS - 2)
    return row + len(lines)


def page_bridge():
    c = manual_page(1, "THE BRIDGE")
    # A small plan of the bridge screen, with numbers for the legend.
    plan = [
        "{0/7} Destroyer  U.S.S. Name  Admiral",
        "{15}╒═{14}1{15}════╕┌──────{14}2{15}───────┐╒{14}5{15}═══╕",
        "{15}│ {12}↑{8}·{2}⌂{15}  ││ {7}· {8}Φ░═▀═░Φ{7}  · {15}││{14}A{15}   │",
        "{15}╘══════╛└──────────────┘│{14}K{15}   │",
        "{0/7} - {14/7}-{0/7} -  {0/4}RED ALERT{0/7}  - {14/7}-{0/7} -{15}│{14}P{15}   │",
        "{15}╒═{14}3{15}════╕╒═══════{14}4{15}══════╕│{14}L{15}   │",
        "{15}│{9}Phas:{15} ││ {7}▄▄█▄▄ {12}◄{7}████  {15}││{14}W{15}   │",
        "{15}╘══════╛╘══════════════╛╘════╛",
        "{8/7} Score: 0   Time left: 58  (?)",
        "{0/7}►{13/0} Helm: Course laid in, sir. {0/7}◄",
    ]
    text_block(c, 4, plan, col=5)
    c.write(14, 5, "{14}6{7} scanner and alert bar", 7)
    c.write(15, 5, "{14}7{7} message line: crew reports", 7)
    legend = [
        "{14}1{15} Short Range{7}: the 15 x 7 cells",
        "  around your ship.",
        "{14}2{15} Viewscreen{7}: stars, and any enemy",
        "  within 4 cells.",
        "{14}3{15} Systems{7}: weapons, shields,",
        "  sensors, engines, turns left.",
        "{14}4{15} Ship Status{7}: your ship, its",
        "  shield outline, damage marks.",
        "{14}5{15} Command{7}: every key you have.",
        "{14}6{15} Alert{7}: {12}RED{7} with an enemy within",
        "  5 cells, {14}YELLOW{7} within 8.",
    ]
    text_block(c, 4, legend, col=39)
    turns = [
        "{11}Turns.{7} The simulator runs in turns. Each turn your crew report, then the",
        "bridge waits {15}5 seconds{7} for one command key. Press nothing and the turn",
        "passes anyway: enemies move, phasers recharge, repairs go on and the",
        "{13}Time{7} gauge drops. A report stays on the message line until you press a",
        "key or 10 seconds pass.  {14}R{7} redraws the screen, {14}?{7} opens this manual;",
        "neither costs a turn. Your BBS time is shown after {8}Time left{7}.",
    ]
    text_block(c, 17, turns)
    return c


def page_commands():
    c = manual_page(2, "COMMAND KEYS")
    left = [
        "{12}══ Tactical ══",
        "{14}A{7}  Arm or disarm phasers and",
        "   torpedo tubes, both at once",
        "{14}K{7}  Lock the nearest enemy within",
        "   7 cells; again for the next one",
        "{14}P{7}  Fire phasers at the target",
        "{14}T{7}  Fire a torpedo at the target",
        "{14}S{7}  Raise or lower the shields",
        "",
        "{11}══ Navigation ══",
        "{14}L{7}  Lay in a course (long range)",
        "{14}W{7}  Engage warp along the course,",
        "   or come out of warp",
        "{14}I{7}  Engage or disengage impulse",
        "{14}1{7}-{14}9{7} With impulse engaged: one cell",
        "   in that direction (page 4)",
    ]
    right = [
        "{13}══ Communication ══",
        "{14}H{7}  Hail an enemy within 4 cells",
        "{14}N{7}  The mission's own action:",
        "   probe, transporter, tractor",
        "   beam or transfer crew",
        "{14}G{7}  Long range sensor sweep",
        "{14}D{7}  Damage control: repair one",
        "   system (page 6)",
        "{14}Q{7}  Abandon ship: the mission ends",
        "   at once, your score recorded",
        "",
        "{10}══ Bridge ══",
        "{14}R{7}  Redraw the whole screen",
        "{14}?{7}  This manual, at any time",
        "   (neither one costs a turn)",
    ]
    text_block(c, 4, left, col=5)
    text_block(c, 4, right, col=43)
    for row in range(4, 20):
        c.put(row, 40, "│", 8)
    c.write(21, 5, "Keys work in {15}upper or lower case{7}. ENTER, any other key, or none at", 7)
    c.write(22, 5, "all: nothing is done and the turn goes on.", 7)
    return c


def page_sensors():
    c = manual_page(3, "SENSORS AND SCANNER SYMBOLS")
    c.write(4, 4, "{11}The sector{7} is a grid of 62 x 62 cells with {15}north at the top{7}. The", 7)
    c.write(5, 4, "{15}Short Range{7} scanner shows 15 x 7 cells, your ship in the middle; the", 7)
    c.write(6, 4, "{15}long range sensors{7} ({14}G{7}, or {14}L{7} for a course) show 37 x 18 cells.", 7)
    symbols = [
        ("{12}↑", "your ship"),
        ("{2}¥", "heavy enemy, {12}red{7} while it is your locked target"),
        ("{2}⌂", "light enemy, {12}red{7} while it is your locked target"),
        ("{7}°", "obstacle: rock and wreckage; nothing passes through it"),
        ("{6}Ω", "the mission objective"),
        ("{1}░", "the sector wall"),
        ("{8}·····", "the home line, near the southern wall: you start south"),
        ("", "of it, and there you must return"),
    ]
    c.frame(8, 4, 17, 76, "single", 8)
    c.label(8, 4, 76, "{15}Symbols", 8, brackets=("┤ ", " ├"))
    for i, (glyph, meaning) in enumerate(symbols):
        c.write(9 + i, 7, glyph, 7)
        c.write(9 + i, 15, meaning, 7)
    view = [
        "{11}The viewscreen{7} shows the stars and any enemy within 4 cells:",
        f"     heavy enemy {{8}}{HEAVY_PICTURE}{{7}}        light enemy {{8}}{LIGHT_PICTURE}{{7}}",
        "A {12}red bracket{7} frames your locked target when it is that close.",
        "{11}Alerts{7}: {0/4} RED ALERT {}  an enemy within 5 cells,  "
        "{0/6} YELLOW ALERT {}  within 8.",
    ]
    text_block(c, 18, view)
    return c


def page_navigation():
    c = manual_page(4, "NAVIGATION")
    pad = [
        "{14}7  8  9",
        " {8}\\ │ /",
        "{14}4{8}──{12}↑{8}──{14}6",
        " {8}/ │ \\",
        "{14}1  2  3",
    ]
    text_block(c, 5, pad, col=6)
    impulse = [
        "{11}Impulse engines{7}: {14}I{7} engages them; then each digit",
        "key moves the ship one cell that way, and {14}I{7} again",
        "disengages them. No impulse at warp. And {14}5{7} points at",
        "your own cell: a collision!",
        "{11}Warp drive{7}: first lay in a course with {14}L{7}. A blinking",
        "cursor {5}Θ{7} appears on the long range sensors: move it",
        "with {14}1{7}-{14}9{7} over free cells, {14}M{7} marks the destination,",
        "{14}E{7} leaves without a course.",
    ]
    text_block(c, 4, impulse, col=22)
    rest = [
        "No turn passes while the course screen is open. Then {14}W{7} engages warp: the",
        "ship flies one cell per turn, diagonally until it is level with the mark,",
        "then straight, and drops out of warp on arrival. {14}W{7} again stops it.",
        "Marking a new point at warp turns the ship toward it. {14}W{7} also switches",
        "the impulse engines off.",
        "",
        "{12}Collisions.{7} Moving into anything (enemy, obstacle, objective, wall) is",
        "a collision: the ship stays put and one random system is knocked out.",
        "Shields do not help. A warp course that is blocked collides again every",
        "turn: watch the scanner and leave warp when something drifts in the way.",
    ]
    text_block(c, 12, rest)
    return c


def page_weapons():
    c = manual_page(5, "WEAPONS AND SHIELDS")
    lines = [
        "{14}A{7} arms the phasers and loads the torpedo tubes together; {14}A{7} again",
        "disarms both. Nothing fires unarmed, and nothing fires without a lock:",
        "{14}K{7} locks the nearest enemy within {15}7 cells{7}, and each further {14}K{7} moves",
        "the lock to the nearest other one. Once locked, a target can be hit at",
        "{15}any range{7}, even far beyond the scanner, until it is destroyed.",
    ]
    text_block(c, 4, lines)
    c.frame(10, 4, 16, 40, "single", 9)
    c.label(10, 4, 40, "{15}Phasers  {14}P", 9, brackets=("┤ ", " ├"))
    text_block(c, 11, [
        "10 charges; every shot uses one",
        "and one returns every 5th turn.",
        "The enemy's shields hold 3 times",
        "in 10. A hit does 1 to 3 points:",
        "{7}minimal, moderate or heavy.",
    ], col=6)
    c.frame(10, 42, 16, 76, "single", 12)
    c.label(10, 42, 76, "{15}Torpedoes  {14}T", 12, brackets=("┤ ", " ├"))
    text_block(c, 11, [
        "10 torpedoes for the mission and",
        "no more; one in five misses. A",
        "hit does 3 points of damage. A",
        "heavy enemy has 10 hull points,",
        "a light one 5.",
    ], col=44)
    shields = [
        "{10}Shields{7}: {14}S{7} raises or lowers them. Each enemy hit on raised shields costs",
        "1 point of their strength of 10 instead of a ship system. The outline",
        "around your ship shows it: {10}green{7} 6-10, {14}yellow{7} 3-5, {12}light red{7} 2, {4}red{7} 1.",
        "At 0 the shields are destroyed until damage control restores them.",
        "Collisions get through raised shields all the same.",
    ]
    text_block(c, 18, shields)
    return c


def page_damage():
    c = manual_page(6, "ENEMY FIRE, DAMAGE AND REPAIR")
    enemy = [
        "{11}The enemy{7}: every ship within 24 cells closes in one cell per turn,",
        "north or south until it is level with you, then east or west; if that",
        "cell is blocked it waits. Within {15}5 cells{7} it may fire, and within 3 it",
        "holds its ground. How often they fire and hit depends on your rank.",
        "A hit that your shields do not take knocks out one ship system:",
    ]
    text_block(c, 4, enemy)
    systems = [
        ("1", "phaser banks", "no phasers; the charge falls to 4"),
        ("2", "torpedo bays", "no torpedoes; more than 4 left falls to 4"),
        ("3", "shield generators", "repair restores shield strength to 5"),
        ("4", "sensor arrays", "no course (L) and no long range (G)"),
        ("5", "communications grids", "no hailing (H)"),
        ("6", "impulse engines", "no impulse moves (I, 1-9)"),
        ("7", "warp drive", "no warp (W); a warp passage stops"),
    ]
    c.frame(9, 4, 17, 76, "single", 8)
    c.label(9, 4, 76, "{15}Ship systems", 8, brackets=("┤ ", " ├"))
    for i, (number, name, effect) in enumerate(systems):
        c.write(10 + i, 6, f"{{14}}{number}{{15}}  {name:22}{{7}}{effect}", 7)
    repair = [
        "Damaged systems blink {4}red{7} on the ship picture. {12}With six systems out,",
        "{12}the next knock-out destroys the ship.{7} {14}D{7} asks for a section, 1 to 7,",
        "numbered beside the Systems panel; the repair takes {15}10 turns{7}. Only one",
        "repair runs at a time: choosing another drops the first one unfinished.",
    ]
    text_block(c, 18, repair)
    return c


def page_ranks():
    c = manual_page(7, "RANKS")
    intro_lines = [
        "Choose your rank when you start the simulator ({14}ENTER{7} alone: Cadet). The",
        "rank sets the enemy force, the density of obstacles and the enemy's aim.",
    ]
    text_block(c, 4, intro_lines)
    c.frame(7, 4, 16, 76, "double", 3)
    c.write(8, 6, "{11}Key  Rank         Heavy  Light  Obstacles   Enemy fires  Enemy hits", 11)
    c.rule(9, 4, 76, 3)
    ranks = [
        ("C", "Cadet", 0, 3, "10 - 30", 4, 2),
        ("E", "Ensign", 2, 3, "10 - 40", 5, 3),
        ("L", "Lieutenant", 5, 5, "10 - 50", 5, 4),
        ("O", "Commander", 8, 8, "10 - 70", 6, 4),
        ("P", "Captain", 12, 12, "10 - 90", 6, 5),
        ("A", "Admiral", 15, 15, "10 - 100", 8, 6),
    ]
    for i, (key, name, heavy, light, obstacles, fire, hit) in enumerate(ranks):
        c.write(10 + i, 6,
                f"{{14}} {key}{{15}}   {name:12} {{2}}{heavy:5}  {light:5}{{7}}  {obstacles:10}"
                f"  {{12}}{fire * 10:5} %    {hit * 10:5} %", 7)
    after = [
        "{8}Heavy and light: enemy ships at the start. Fires: the chance that an enemy",
        "{8}within range fires each turn. Hits: the chance that its shot strikes home.",
        "Some missions change the force: {15}End Run{7} adds light ships, {15}Maximum Force{7}",
        "masses its own fleet, {15}Training{7} is always flown with a cadet's values.",
        "A {15}cadet{7} earns only 500 for a completed mission; every other rank 2000.",
    ]
    text_block(c, 17, after)
    return c


def page_missions():
    c = manual_page(8, "THE FIVE MISSIONS")
    c.write(4, 4, "Every mission has one objective {6}Ω{7}. Come within {15}4 cells{7} of it and press", 7)
    c.write(5, 4, "{14}N{7}; then bring the ship back {15}south of the home line{7} to complete it.", 7)
    missions = [
        ("1", "Training Mission", "Launch probe", 150,
         "Cadets only: flown with cadet values at any rank. Few",
         "enemies, 40 obstacles, the target in the south."),
        ("2", "The Kobayashi Incident", "Transport", 100,
         "Rescue a freighter's crew far to the north. The",
         "shortest mission: watch the Time gauge."),
        ("3", "End Run", "Transport", 150,
         "Carry the Aldebaran delegate out. Extra light ships",
         "and more obstacles the higher your rank."),
        ("4", "Maximum Force", "Tractor", 150,
         "Tow the U.S.S. Saratoga out of the north-west, where",
         "an enemy fleet has gathered around her."),
        ("5", "Hard day at the helm", "Transfer", 160,
         "Recover the U.S.S. Hood's crew and data banks",
         "through a dense field of 325 obstacles."),
    ]
    for i, (number, name, action, turns, line1, line2) in enumerate(missions):
        row = 7 + i * 3
        c.write(row, 4, f"{{14}}{number}{{15}}  {name}", 15)
        c.write(row, 30, f"{{14}}N{{7}} {action}", 7)
        c.write(row, 46, f"{{13}}{turns} turns", 13)
        c.write(row + 1, 7, line1, 7)
        c.write(row + 2, 7, line2, 7)
    return c


def page_scoring():
    c = manual_page(9, "SCORING AND THE HALL OF FAME")
    c.frame(4, 4, 10, 44, "single", 10)
    c.label(4, 4, 44, "{15}Points", 10, brackets=("┤ ", " ├"))
    points = [
        ("heavy enemy destroyed", "  200"),
        ("light enemy destroyed", "  100"),
        ("objective achieved (N)", " 1000"),
        ("mission completed", " 2000"),
        ("   ... as a cadet", "  500"),
    ]
    for i, (what, value) in enumerate(points):
        c.write(5 + i, 6, f"{what:26}{{14}}{value}", 7)
    side = [
        "{7}Each success of {14}N{7} within",
        "range scores again. There",
        "are no penalties: damage,",
        "time and retreat cost no",
        "points, they only cost you",
        "the mission.",
    ]
    text_block(c, 4, side, col=48)
    ends = [
        "{11}A mission ends{7} when it is {10}completed{7}, when your ship is {12}destroyed{7},",
        "when you {14}abandon ship{7} (Q), or when it {13}times out{7}: the turns run out, or",
        "you have one minute of BBS time left. Every ending shows your score,",
        "enters it in the hall of fame and brings you back to the title menu.",
        "",
        "{11}The hall of fame{7} ({14}H{7} on the title menu) lists the ten best. Your rank",
        "is part of your name there, so each rank holds its own place for you,",
        "and {15}your latest mission at that rank{7} replaces it, better or worse.",
        "A newcomer must beat the tenth place to enter.",
    ]
    text_block(c, 12, ends)
    return c


# -------------------------------------------------------- the briefings

def briefing(number, name, action, turns, story, orders):
    c = Canvas()
    starfield(c, 42 + number, 25)
    c.frame(1, 1, 23, COLS, "double", 4)
    c.label(1, 1, COLS, "{15}FLEET ACADEMY  {8}·{12}  TACTICAL TRAINING COMMAND", 4)
    c.fill(3, 10, 5, 70)
    c.frame(3, 10, 5, 70, "wide", 12)
    c.centre(4, f"{{8}}Mission {{14}}{number}{{8}} : {{15}}{name.upper()}", 7, 0, 11, 69)
    c.fill(6, 3, 7 + len(story), 77)
    for i, line in enumerate(story):
        c.write(7 + i, 6, line, 7)
    top = 8 + len(story)
    c.fill(top, 3, top + len(orders) + 2, 77)
    c.frame(top, 5, top + len(orders) + 1, 75, "single", 14)
    c.label(top, 5, 75, "{15}Orders", 14, brackets=("┤ ", " ├"))
    for i, line in enumerate(orders):
        c.write(top + 1 + i, 7, line, 7)
    c.fill(20, 6, 22, 74)
    c.centre(21, f"{{8}}Mission command: {{14}}N{{7}} {action}   {{8}}·   "
                 f"Length: {{13}}{turns} turns")
    c.label(23, 1, COLS, "{15}Press {14}SPACE{15} to take the helm", 4)
    c.end_cursor(22, 40)
    return c


BRIEFINGS = [
    (1, "Training Mission", "Launch probe", 150,
     [
         "{15}Cadet,{7} welcome aboard. Your first flight in the simulator is a gentle",
         "one: a survey sector with a few light raiders and some drifting rock.",
         "Fleet wants a {15}Class One probe{7} placed beside the survey marker {6}Ω{7}",
         "in the southern half of the sector. Whatever rank you chose, this",
         "mission is flown with a cadet's ship and a cadet's enemies.",
     ],
     [
         "Find the marker {6}Ω{7} on your scanners and close to within {15}4 cells{7}.",
         "Press {14}N{7} to launch the probe.",
         "Return south of the dotted {8}home line{7} to complete the mission.",
         "Learn the keys on the way: arm ({14}A{7}), lock ({14}K{7}), fire ({14}P{7}, {14}T{7}).",
     ]),
    (2, "The Kobayashi Incident", "Transport", 100,
     [
         "A distress call: the freighter {15}Kobayashi{7} lies crippled far to the",
         "north, deep in contested space, her life support failing. Enemy ships",
         "are already in the sector. You are the only ship in range. Fleet",
         "expects you to bring her crew home and not to lose your own doing it.",
     ],
     [
         "The Kobayashi {6}Ω{7} is in the northern third of the sector.",
         "Within {15}4 cells{7} of her, press {14}N{7} to beam her crew aboard.",
         "Bring them south of the {8}home line{7}.",
         "Only {13}100 turns{7}: lay in a course ({14}L{7}) and use the warp drive ({14}W{7}).",
         "Raise your shields ({14}S{7}) before you reach the enemy.",
     ]),
    (3, "End Run", "Transport", 150,
     [
         "A delegate of the {15}Aldebaran{7} colonies has slipped away from a hostile",
         "conference and waits for pick-up somewhere in the sector. The enemy",
         "knows it: extra light raiders patrol the lanes, and the higher your",
         "rank, the more of them and the more debris you will meet. Run the",
         "blockade, collect the delegate and run it again on the way out.",
     ],
     [
         "Close to within {15}4 cells{7} of the delegate's position {6}Ω{7}.",
         "Press {14}N{7} to transport the delegate aboard.",
         "Return south of the {8}home line{7}.",
         "Keep your lock ({14}K{7}) on the nearest raider; every kill counts.",
     ]),
    (4, "Maximum Force", "Tractor", 150,
     [
         "The {15}U.S.S. Saratoga{7} is adrift in the north-west of the sector, her",
         "engines dead. The enemy has gathered a fleet around her to take her",
         "as a prize, heavy ships and light, in one tight cluster. Fewer",
         "obstacles stand in your way this time, and nothing else will: you must",
         "break through that fleet, take her in tow and bring her home.",
     ],
     [
         "The Saratoga {6}Ω{7} lies in the north-west, inside the enemy cluster.",
         "Within {15}4 cells{7} of her, press {14}N{7} to lock the tractor beam.",
         "Tow her south of the {8}home line{7}.",
         "Shields up ({14}S{7}) before you meet the fleet; repair with {14}D{7}.",
     ]),
    (5, "Hard day at the helm", "Transfer", 160,
     [
         "The {15}U.S.S. Hood{7} was lost in a field of wreckage and rock so dense",
         "that no ship has come out of it in one piece. Her crew are alive and",
         "her data banks hold the enemy's plans. Every cell you cross may hide",
         "an obstacle, and every collision costs you a system. Fly with care.",
     ],
     [
         "Thread a way through {15}325 obstacles{7} to the Hood {6}Ω{7}.",
         "Within {15}4 cells{7} of her, press {14}N{7} to transfer crew and data banks.",
         "Come back south of the {8}home line{7}.",
         "Short impulse hops ({14}I{7}, then {14}1{7}-{14}9{7}) are safer than long warp runs.",
     ]),
]


def main():
    screens = {"vyndar10.dat": intro()}
    pages = [page_bridge, page_commands, page_sensors, page_navigation, page_weapons,
             page_damage, page_ranks, page_missions, page_scoring]
    for number, page in enumerate(pages, start=1):
        screens[f"vynin10{number}.dat"] = page()
    for index, (number, name, action, turns, story, orders) in enumerate(BRIEFINGS):
        screens[f"vynb{index}.dat"] = briefing(number, name, action, turns, story, orders)
    for name, canvas in screens.items():
        with open(os.path.join(DATA, name), "wb") as out:
            out.write(canvas.to_bytes())


if __name__ == "__main__":
    main()
