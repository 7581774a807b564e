/*
 * Drives RealLine through real descriptors while the test plays the caller at the far end. Options
 * from Fossil() make Open use the two handles given to the constructor, here a socket pair or a
 * terminal slave; options from Direct() make it open the device that DevicePath names, which
 * VYNDAR_LINE points at a pseudo-terminal. Output is collected by Send and leaves at Flush or
 * Close, and a hang-up shows through CarrierLost. Cases that raise a signal run in a child
 * process, so neither a death nor a recorded hang-up reaches the other tests.
 */
#include "platform/linux/real_line.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "tests/platform/pty_pair.h"

namespace vyndar {
namespace {

using testing::PtyPair;
using testing::ScopedEnvironment;

LineOptions Fossil() {
  LineOptions options;
  options.fossil = true;
  return options;
}

// The port number matters only while VYNDAR_LINE is unset. Tests that open with these options set
// the variable first, or Open would go for the machine's own /dev/ttyS0.
LineOptions Direct(bool xonXoff = false, bool rtsCts = false) {
  LineOptions options;
  options.comPort = 1;
  options.flowXonXoff = xonXoff;
  options.flowRtsCts = rtsCts;
  return options;
}

// The door's standard input/output as a connected socket pair; packets
// keep the writes apart, so the far side sees how many there were.
class StdioLine : public ::testing::Test {
 protected:
  StdioLine() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) throw std::runtime_error("socketpair");
    door_ = ends[0];
    caller_ = ends[1];
  }
  ~StdioLine() override {
    close(door_);
    if (caller_ >= 0) close(caller_);
  }

  // Takes at most one packet and does not wait, so a second call shows whether there was a second
  // write. Nothing waiting, an error and a closed far end all give an empty string.
  std::string CallerReceives() {
    char buffer[4096];
    const ssize_t n = recv(caller_, buffer, sizeof buffer, MSG_DONTWAIT);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  void CallerTypes(const std::string& bytes) { send(caller_, bytes.data(), bytes.size(), 0); }
  void CallerHangsUp() {
    close(caller_);
    // Keeps the destructor from closing the same number again, which might by then belong to
    // another descriptor.
    caller_ = -1;
  }

  int door_;
  int caller_;
};

TEST_F(StdioLine, OpensWithTheFossilAnswer) {
  RealLine line(door_, door_);
  EXPECT_TRUE(line.Open(Fossil()));
  EXPECT_TRUE(line.IsOpen());
  EXPECT_EQ(line.WaitHandle(), door_);
  EXPECT_FALSE(line.CarrierLost());
  line.Close();
  EXPECT_FALSE(line.IsOpen());
  EXPECT_EQ(line.WaitHandle(), -1);
}

TEST_F(StdioLine, DoesNotOpenWithoutStandardInputAndOutput) {
  // Relies on no descriptor 1000 being open in the test process; one good handle of the two is not
  // enough.
  RealLine line(door_, 1000);
  EXPECT_FALSE(line.Open(Fossil()));
  EXPECT_FALSE(line.IsOpen());
}

TEST_F(StdioLine, OneFlushIsOneWrite) {
  RealLine line(door_, door_);
  line.Open(Fossil());
  line.Send("\x1b[5;10f");
  line.Send("Hello");
  EXPECT_EQ(CallerReceives(), "");
  line.Flush();
  // Both pieces, 7 and 5 bytes, arrive as one packet of 12. Two writes would give only the first
  // piece here and leave the second for the next call.
  EXPECT_EQ(CallerReceives(), "\x1b[5;10fHello");
  EXPECT_EQ(CallerReceives(), "");
}

TEST_F(StdioLine, ClosingSendsWhatIsCollected) {
  RealLine line(door_, door_);
  line.Open(Fossil());
  line.Send("bye");
  line.Close();
  EXPECT_EQ(CallerReceives(), "bye");
}

TEST_F(StdioLine, ReadsTheCallersBytesOneAtATime) {
  RealLine line(door_, door_);
  line.Open(Fossil());
  EXPECT_EQ(line.ReadByte(), -1);
  CallerTypes("a\xe9");
  EXPECT_EQ(line.BytesWaiting(), 2);
  // A packet socket drops whatever a short read leaves behind, so the second byte can follow only
  // if the line took the whole packet and hands it out from its own store.
  EXPECT_EQ(line.ReadByte(), 'a');
  // Bytes come back as 0 to 255. As a signed char 0xE9 would be -23, and 0xFF would look like the
  // -1 that means nothing is waiting.
  EXPECT_EQ(line.ReadByte(), 0xE9);
  EXPECT_EQ(line.ReadByte(), -1);
  EXPECT_EQ(line.BytesWaiting(), 0);
}

TEST_F(StdioLine, DiscardInputDropsWhatIsWaiting) {
  RealLine line(door_, door_);
  line.Open(Fossil());
  CallerTypes("abc");
  CallerTypes("def");
  EXPECT_EQ(line.ReadByte(), 'a');
  // Two kinds of input must go: "bc", left over from the packet already begun, and "def", a packet
  // not yet read.
  line.DiscardInput();
  EXPECT_EQ(line.ReadByte(), -1);
  CallerTypes("x");
  EXPECT_EQ(line.ReadByte(), 'x');
}

TEST_F(StdioLine, EndOfFileIsCarrierLoss) {
  RealLine line(door_, door_);
  line.Open(Fossil());
  CallerTypes("q");
  CallerHangsUp();
  EXPECT_EQ(line.ReadByte(), 'q');  // what came before the hang-up still counts
  EXPECT_TRUE(line.CarrierLost());
  // Turning the watch off only hides the loss. It is not forgotten, so turning the watch on again
  // reports it at once.
  line.SetCarrierWatch(false);
  EXPECT_FALSE(line.CarrierLost());
  line.SetCarrierWatch(true);
  EXPECT_TRUE(line.CarrierLost());
}

TEST_F(StdioLine, AWriteToAClosedConnectionIsCarrierLossNotACrash) {
  RealLine line(door_, door_);  // ignores SIGPIPE
  line.Open(Fossil());
  CallerHangsUp();
  line.Send("anyone there?");
  line.Flush();
  EXPECT_TRUE(line.CarrierLost());
  line.Send("more");
  line.Flush();  // given up quietly
}

TEST_F(StdioLine, AWritePastTheFileSizeLimitFailsInsteadOfKillingTheProgram) {
  RealLine line(door_, door_);
  struct sigaction disposition {};
  // A null new action only queries. Constructing the line is enough to have the signal ignored; no
  // Open is needed.
  sigaction(SIGXFSZ, nullptr, &disposition);
  EXPECT_EQ(disposition.sa_handler, SIG_IGN);
}

TEST_F(StdioLine, NothingIsSentWhileClosed) {
  RealLine line(door_, door_);
  // Bytes sent before Open are dropped, not kept for later: the Flush after Open finds nothing to
  // write.
  line.Send("early");
  line.Flush();
  line.Open(Fossil());
  line.Flush();
  EXPECT_EQ(CallerReceives(), "");
  EXPECT_FALSE(line.CarrierLost());
}

TEST_F(StdioLine, HangupSignalIsCarrierLoss) {
  // raise returns only after the handler has run, so the next CarrierLost already sees the signal.
  // The value taken before rules out a line that counted as lost from the start.
  EXPECT_EXIT(
      {
        RealLine line(door_, door_);
        line.Open(Fossil());
        const bool before = line.CarrierLost();
        raise(SIGHUP);
        _exit(!before && line.CarrierLost() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(StdioLine, TerminateSignalIsCarrierLoss) {
  EXPECT_EXIT(
      {
        RealLine line(door_, door_);
        line.Open(Fossil());
        raise(SIGTERM);
        _exit(line.CarrierLost() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// With no line open nobody would notice a recorded hang-up, so the signal must still kill the
// process. Reaching _exit(0) fails the test.
TEST(HangupSignals, EndTheProgramWhileNoLineWatches) {
  EXPECT_EXIT(
      {
        RealLine line(-1, -1);  // installs the handlers, never opened
        raise(SIGTERM);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

TEST(StdioLineOnATerminal, StandardInputIsRawWhileOpenAndRestoredAtClose) {
  PtyPair pty;
  RealLine line(pty.Slave(), pty.Slave());
  line.Open(Fossil());
  termios mode{};
  // The mode belongs to the terminal, not to a descriptor, so the test's own slave handle shows
  // what the line has set.
  tcgetattr(pty.Slave(), &mode);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(mode.c_oflag & OPOST, 0u);
  line.Close();
  tcgetattr(pty.Slave(), &mode);
  EXPECT_NE(mode.c_lflag & ICANON, 0u);
  EXPECT_NE(mode.c_lflag & ECHO, 0u);
}

TEST(StdioLineOnATerminal, TheTerminalClosingIsCarrierLoss) {
  PtyPair pty;
  RealLine line(pty.Slave(), pty.Slave());
  line.Open(Fossil());
  pty.CloseMaster();
  EXPECT_TRUE(line.CarrierLost());
}

TEST(LineDevicePath, ComesFromTheEnvironmentElseTheComPort) {
  // A value inherited from the surroundings would win over the port number. Ports count from 1 and
  // devices from 0, so port 4 is ttyS3 and port 0 has no device.
  unsetenv("VYNDAR_LINE");
  EXPECT_EQ(RealLine::DevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(RealLine::DevicePath(4), "/dev/ttyS3");
  EXPECT_EQ(RealLine::DevicePath(0), "");
  ScopedEnvironment line("VYNDAR_LINE", "/dev/ttyUSB0");
  EXPECT_EQ(RealLine::DevicePath(2), "/dev/ttyUSB0");
}

class DeviceLine : public ::testing::Test {
 protected:
  // Must stay declared before device_, whose initializer asks it for the slave's name.
  PtyPair pty_;
  ScopedEnvironment device_{"VYNDAR_LINE", pty_.SlaveName()};
};

TEST_F(DeviceLine, OpensTheNamedDeviceRawWithHupclClearedAndTheSpeedKept) {
  termios before{};
  tcgetattr(pty_.Slave(), &before);
  // Sets the flag and an explicit speed first, so that finding HUPCL cleared and 9600 kept later
  // is the line's doing and not a default.
  before.c_cflag |= HUPCL;
  cfsetispeed(&before, B9600);
  cfsetospeed(&before, B9600);
  tcsetattr(pty_.Slave(), TCSANOW, &before);

  RealLine line;
  ASSERT_TRUE(line.Open(Direct(true, false)));
  termios mode{};
  tcgetattr(pty_.Slave(), &mode);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(mode.c_cflag & HUPCL, 0u);
  EXPECT_NE(mode.c_iflag & IXON, 0u);
  EXPECT_NE(mode.c_iflag & IXOFF, 0u);
  EXPECT_EQ(cfgetospeed(&mode), static_cast<speed_t>(B9600));

  line.Close();
  tcgetattr(pty_.Slave(), &mode);
  EXPECT_NE(mode.c_lflag & ICANON, 0u);  // the mode before ...
  EXPECT_EQ(mode.c_cflag & HUPCL, 0u);   // ... but closing must not hang up
}

TEST_F(DeviceLine, FlowControlAsAsked) {
  RealLine line;
  line.Open(Direct(false, false));
  termios mode{};
  tcgetattr(pty_.Slave(), &mode);
  // A new Linux pty starts with IXON on, so zero here means Open cleared it.
  EXPECT_EQ(mode.c_iflag & (IXON | IXOFF), 0u);
}

TEST_F(DeviceLine, CarriesBytesBothWays) {
  RealLine line;
  ASSERT_TRUE(line.Open(Direct()));
  line.Send("Welcome\r\n");
  line.Flush();
  // Also proves raw output: with output processing left on, the line feed would arrive as "\r\n"
  // and the text would end in "\r\r\n".
  EXPECT_EQ(pty_.Received(), "Welcome\r\n");
  pty_.Type("y\r");
  std::string typed;
  // Gives up after 200 empty reads of 10 ms each, about two seconds.
  for (int i = 0; i < 200 && typed.size() < 2; ++i) {
    if (const int byte = line.ReadByte(); byte >= 0) {
      typed += static_cast<char>(byte);
    } else {
      usleep(10'000);  // the pty hands the bytes over a moment later
    }
  }
  EXPECT_EQ(typed, "y\r");
}

TEST_F(DeviceLine, WithoutModemLinesCarrierHoldsUntilTheHangUp) {
  RealLine line;
  line.Open(Direct());
  line.SetDtr(false);  // no modem lines: nothing happens
  line.SetDtr(true);
  EXPECT_FALSE(line.CarrierLost());
  pty_.CloseMaster();
  EXPECT_TRUE(line.CarrierLost());
}

TEST(DeviceLineMissing, OpenFails) {
  ScopedEnvironment device("VYNDAR_LINE", "/nonexistent/tty");
  RealLine line;
  EXPECT_FALSE(line.Open(Direct()));
  EXPECT_FALSE(line.IsOpen());
  EXPECT_FALSE(line.CarrierLost());
}

// /dev/null opens without error, so the refusal has to come from checking that the device is a
// terminal.
TEST(DeviceLineMissing, AFileThatIsNoTerminalIsRefused) {
  ScopedEnvironment device("VYNDAR_LINE", "/dev/null");
  RealLine line;
  EXPECT_FALSE(line.Open(Direct()));
}

}  // namespace
}  // namespace vyndar
