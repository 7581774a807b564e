// The door's own output drawn twice: one door sends its bytes as they are,
// the other only the changes of the caller's screen. The input is a list
// of steps (random markup through Display, a clear, line ends, erasing to
// the end of a line, a screen file of the game, a wait); at every wait both
// callers' screens must look the same, cell for cell, with the cursor in
// the same place, on the independent terminal (libvterm, 80 x 24, which
// draws no control glyphs) and on the door's own model of a terminal that
// draws them (80 x 25).

#include <vterm.h>

#include <array>
#include <memory>

#include "tests/e2e/cp437.h"
#include "tests/fuzz/fuzz_door.h"

namespace {

using vyndar::fuzz::Require;

constexpr int ROWS = 24;
constexpr int COLS = 80;

// The screen files of the game a step may show.
constexpr std::array<const char*, 6> SCREEN_FILES = {"vyndar10.dat", "vynin101.dat", "vynin103.dat",
                                                     "vynin104.dat", "vynb0.dat",    "MISSING.dat"};

struct Look {
  uint32_t glyph = ' ';
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const Look&) const = default;
};

// What the caller sees in a cell: a blank shows its background only.
Look Seen(Look look) {
  if (look.glyph == ' ' || look.glyph == 0) return {.bg = look.bg};
  return look;
}

int PaletteIndex(const VTermColor& colour, int fallback) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return fallback;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -1;
}

class Terminal {
 public:
  Terminal() : terminal_(vterm_new(ROWS, COLS), vterm_free) {
    vterm_set_utf8(terminal_.get(), 1);
    screen_ = vterm_obtain_screen(terminal_.get());
    vterm_screen_reset(screen_, 1);
  }

  void Feed(std::string_view bytes) {
    const std::string text = vyndar::e2e::Cp437ToUtf8(bytes);
    vterm_input_write(terminal_.get(), text.data(), text.size());
    model_.Feed(bytes);
  }

  Look VtermCell(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    Look look{.glyph = cell.chars[0] == 0 ? ' ' : cell.chars[0],
              .bg = PaletteIndex(cell.bg, 0),
              .bold = cell.attrs.bold != 0,
              .blink = cell.attrs.blink != 0};
    look.fg = PaletteIndex(cell.fg, 7);
    if (look.bold && look.fg >= 0 && look.fg < 8) look.fg += 8;
    return Seen(look);
  }

  Look ModelCell(int row, int col) const {
    const vyndar::Cell cell = model_.At(row, col);
    return Seen({.glyph = cell.ch,
                 .fg = cell.attr & 0x0F,
                 .bg = (cell.attr >> 4) & 0x07,
                 .blink = (cell.attr & 0x80) != 0});
  }

  VTermPos VtermCursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_.get()), &position);
    return position;
  }

  const vyndar::ScreenModel& Model() const { return model_; }

 private:
  std::unique_ptr<VTerm, decltype(&vterm_free)> terminal_;
  VTermScreen* screen_;
  vyndar::ScreenModel model_;
};

// One caller: a door, and the terminal its bytes reach.
struct Caller {
  explicit Caller(int16_t screenChanges) {
    fuzz.CallerSession();
    fuzz.door.session.localDisplay = 0;
    fuzz.door.session.screenChanges = screenChanges;
  }

  // Takes in what the door sent since the last time.
  void Receive() {
    terminal.Feed(std::string_view(fuzz.line.sent).substr(received));
    received = fuzz.line.sent.size();
  }

  vyndar::fuzz::FuzzDoor fuzz;
  Terminal terminal;
  std::size_t received = 0;
};

void RequireSameScreens(const Terminal& whole, const Terminal& changes) {
  for (int row = 0; row < ROWS; ++row) {
    for (int col = 0; col < COLS; ++col) {
      Require(whole.VtermCell(row, col) == changes.VtermCell(row, col),
              "a cell looks the same on the independent terminal");
    }
  }
  const VTermPos a = whole.VtermCursor();
  const VTermPos b = changes.VtermCursor();
  Require(a.row == b.row && a.col == b.col, "the cursor is in the same place there");
  for (int row = 1; row <= vyndar::SCREEN_ROWS; ++row) {
    for (int col = 1; col <= COLS; ++col) {
      Require(whole.ModelCell(row, col) == changes.ModelCell(row, col),
              "a cell looks the same on a terminal with control glyphs");
    }
  }
  Require(whole.Model().CursorRow() == changes.Model().CursorRow() &&
              whole.Model().CursorCol() == changes.Model().CursorCol(),
          "the cursor is in the same place there");
}

// Reads the steps from the input, one byte choosing each.
class Steps {
 public:
  explicit Steps(std::string_view input) : rest_(input) {}
  bool Done() const { return rest_.empty(); }
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return byte;
  }
  std::string_view Text() {
    const std::size_t length = std::min<std::size_t>(Byte() % 96, rest_.size());
    const std::string_view text = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return text;
  }

 private:
  std::string_view rest_;
};

void RunStep(vyndar::Door& door, uint8_t kind, uint8_t a, uint8_t b, std::string_view text) {
  switch (kind % 8) {
    case 0:
    case 1:
    case 2:
      door.Display(text, {.fg = a & 0x0F,
                          .bg = a >> 4 & 0x07,
                          .blink = (b & 0x01) != 0,
                          .beep = (b & 0x02) != 0,
                          .row = b >> 2 & 0x1F,
                          .col = a % 90,
                          .newLine = (b & 0x80) != 0,
                          .centre = (a & 0x80) != 0 && (b & 0x40) != 0,
                          .markup = true});
      break;
    case 3: door.ClearScreen(a % 8); break;
    case 4: door.NewLine(1 + a % 3); break;
    case 5: door.ClrEol(1 + a % 24, 1 + b % 80, b % 8); break;
    case 6:
      door.ShowFile(SCREEN_FILES[a % SCREEN_FILES.size()], vyndar::FilePause::None,
                    vyndar::FileStop::RunsToEnd);
      break;
    default:
      door.Pause(1);  // a wait: what is collected goes out
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::EnterWorkDirectory();  // the screen files go there, not where the run began
  vyndar::fuzz::PutGameData();
  Caller whole(-1);
  Caller changes(1);
  Steps steps(vyndar::fuzz::Bytes(data, size));
  // The door's screens begin with a clear; with the first step's low bit
  // set, one in colours the caller's terminal is known to have.
  if ((steps.Byte() & 1) != 0) {
    for (Caller* caller : {&whole, &changes}) {
      vyndar::fuzz::EndingAnyWay([&] {
        caller->fuzz.door.Display("", {.row = 1, .col = 1});
        caller->fuzz.door.ClearScreen(0);
      });
    }
  }
  while (!steps.Done()) {
    const uint8_t kind = steps.Byte();
    const uint8_t a = steps.Byte();
    const uint8_t b = steps.Byte();
    const std::string_view text = kind % 8 <= 2 ? steps.Text() : std::string_view();
    for (Caller* caller : {&whole, &changes}) {
      vyndar::fuzz::EndingAnyWay([&] { RunStep(caller->fuzz.door, kind, a, b, text); });
    }
    // At a wait both doors have sent all they collected (a long file may
    // have gone out before it, in pieces).
    if (kind % 8 == 7) {
      whole.Receive();
      changes.Receive();
      RequireSameScreens(whole.terminal, changes.terminal);
    }
  }
  for (Caller* caller : {&whole, &changes}) {
    vyndar::fuzz::EndingAnyWay([&] { caller->fuzz.door.Pause(1); });
    caller->Receive();
  }
  RequireSameScreens(whole.terminal, changes.terminal);
  Require(changes.fuzz.line.sent.size() <= whole.fuzz.line.sent.size(),
          "the changes are never longer than the door's bytes");
  return 0;
}
