// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/serialport.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <time.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/comm/linesettings.h"
#include "platform/tickclock.h"

namespace zelp {

namespace {

// Follows links such as dosdevices/com1, so that the lock file and the holder search go by the
// device itself; "" when the path leads nowhere.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

constexpr const char* kModemManagerHint =
    ", which claims modems as they appear; have it leave the port alone (udev "
    "ID_MM_DEVICE_IGNORE=1) or stop it while dialing";

std::string HolderProblem(const std::string& holder) {
  bool manager = holder.rfind("ModemManager ", 0) == 0;
  return "in use by " + holder + (manager ? kModemManagerHint : "");
}

// Who keeps a device busy, for the message of a refused open.
std::string BusyProblem(const std::string& device) {
  // A holder that was seen is named for certain; a running ModemManager is only a likely guess,
  // hence "probably" in its message.
  std::string holder = FindDeviceHolder(device);
  if (!holder.empty()) return HolderProblem(holder);
  if (pid_t manager = FindModemManager())
    return "in use, probably by ModemManager (pid " + std::to_string(manager) + ")" +
           kModemManagerHint;
  return "in use by another program";
}

// Takes errno by value, because the lookups made for the message may change it. EBUSY alone turns
// the code into IE_OPEN.
std::string OpenProblem(const std::string& device, int err, int& error) {
  error = IE_HARDWARE;
  switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return "no such device (is the modem plugged in?)";
    case EACCES:
    case EPERM: return PermissionProblem(device);
    case EBUSY: error = IE_OPEN; return BusyProblem(device);
    default: return std::strerror(err);
  }
}

// Real elapsed time for WaitForInput: poll blocks in host time even when CurrentClock is a virtual
// clock that stands still meanwhile.
int64_t HostClockMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

serial_icounter_struct ReadCounters(int fd, bool& ok) {
  serial_icounter_struct counters{};
  ok = ioctl(fd, TIOCGICOUNT, &counters) == 0;
  return counters;
}

}  // namespace

std::string PermissionProblem(const std::string& devicePath) {
  struct stat info {};
  std::string groupName = "dialout";
  if (stat(devicePath.c_str(), &info) == 0 && info.st_gid != 0)
    if (const struct group* entry = getgrgid(info.st_gid)) groupName = entry->gr_name;
  std::string user = "USER";
  if (const struct passwd* entry = getpwuid(geteuid())) user = entry->pw_name;
  return "permission denied; add yourself to the " + groupName + " group: sudo usermod -aG " +
         groupName + " " + user + ", then log out and in again";
}

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& devicePath, uint16_t inQueue,
                                             int& error, std::string& problem) {
  std::string device = RealPath(devicePath);
  if (device.empty()) {
    error = IE_HARDWARE;
    problem = "no such device (is the modem plugged in?)";
    return nullptr;
  }
  // A local until the port is built: each failed return below gives the lock file back through its
  // destructor, and success moves it into the SerialPort.
  UucpLock lock;
  if (!lock.Acquire(device, problem)) {
    error = IE_OPEN;
    return nullptr;
  }
  // O_NONBLOCK keeps open from waiting for a carrier and lets later reads and writes return at
  // once. O_NOCTTY keeps the line from becoming our controlling terminal, and O_CLOEXEC keeps
  // child programs from inheriting the device.
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = OpenProblem(device, errno, error);
    return nullptr;
  }
  termios saved{};
  if (!isatty(fd) || tcgetattr(fd, &saved) != 0) {
    close(fd);
    error = IE_HARDWARE;
    problem = "not a serial device";
    return nullptr;
  }
  // flock stops programs that also use flock, and TIOCEXCL refuses later opens by ordinary users.
  // Neither touches a descriptor that was already open, which is why the search for a holder
  // follows.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
    close(fd);
    error = IE_OPEN;
    problem = BusyProblem(device);
    return nullptr;
  }
  // A program that holds the device without any lock still keeps it: never share a modem.
  if (std::string holder = FindDeviceHolder(device); !holder.empty()) {
    close(fd);
    error = IE_OPEN;
    problem = HolderProblem(holder);
    return nullptr;
  }
  termios raw = saved;
  DCB start = DcbFromTermios(saved);
  // Flow control left over from an earlier user is switched off, or XON/XOFF bytes in the data
  // would be swallowed by the driver; the rest starts as the device had it.
  start.fOutxCtsFlow = start.fRtsflow = start.fOutX = start.fInX = 0;
  DcbToTermios(start, raw);
  tcsetattr(fd, TCSANOW, &raw);
  return std::unique_ptr<SerialPort>(new SerialPort(fd, saved, std::move(lock), inQueue));
}

SerialPort::SerialPort(int fd, termios saved, UucpLock&& lock, uint16_t inQueue)
    : fd_(fd), saved_(saved), lock_(std::move(lock)), queue_(inQueue) {
  ReadCounters(fd_, countersSupported_);  // a driver that has no counters never gets them
  LineErrors();                           // counts from now on
}

SerialPort::~SerialPort() { Close(); }

DCB SerialPort::InitialState() {
  termios tio{};
  tcgetattr(fd_, &tio);
  return DcbFromTermios(tio);
}

int SerialPort::ApplyState(const DCB& dcb) {
  termios tio{};
  // Starts from the current settings, so that what the DCB does not cover stays as it is.
  if (tcgetattr(fd_, &tio) != 0) return IE_HARDWARE;
  if (int problem = DcbToTermios(dcb, tio)) return problem;
  if (tcsetattr(fd_, TCSANOW, &tio) != 0) return IE_HARDWARE;
  long rate = DecodeBaudRate(dcb.BaudRate);
  // A rate for which SpeedConstantFor gives B0 is set by SetExactRate instead. This comes after
  // tcsetattr, which would otherwise put its own speed over it.
  if (SpeedConstantFor(rate) == B0 && SetExactRate(fd_, rate) != 0) return IE_BAUDRATE;
  if (dcb.fDtrDisable && !SetModemLine(TIOCM_DTR, false)) return IE_HARDWARE;
  if (dcb.fRtsDisable && !(tio.c_cflag & CRTSCTS) && !SetModemLine(TIOCM_RTS, false))
    return IE_HARDWARE;
  ctsFlow_ = (tio.c_cflag & CRTSCTS) != 0;
  return 0;
}

int SerialPort::Write(const uint8_t* bytes, int count) {
  // A short write returns the negated count: of 100 bytes with 60 accepted the result is -60 and
  // CE_TXFULL is set. When nothing could be written it is 0, and the error bit tells a full queue
  // from a failure.
  ssize_t done = write(fd_, bytes, static_cast<size_t>(count));
  if (done < 0) {
    errors_ |= (errno == EAGAIN) ? CE_TXFULL : CE_IOE;
    return 0;
  }
  if (done > 0) outputKnownEmpty_ = false;
  if (done < count) {
    errors_ |= CE_TXFULL;
    return -static_cast<int>(done);
  }
  return static_cast<int>(done);
}

// Served from the queue; the device is read only when the queue runs short, and again only while
// each read fills the whole room (the device may hold more).
int SerialPort::Read(uint8_t* bytes, int count) {
  size_t wanted = static_cast<size_t>(count);
  size_t got = queue_.Take(bytes, wanted);
  // Coming up short means Take has emptied the queue, so room is the whole capacity. Asked for 40
  // bytes with a queue of 16 and 50 in the device, the loop fills three times, takes 16, 16 and 8,
  // and leaves 8 queued.
  while (got < wanted) {
    size_t room = queue_.Room();
    size_t came = Fill();
    got += queue_.Take(bytes + got, wanted - got);
    if (came < room) break;
  }
  return static_cast<int>(got);
}

// Moves what the device holds into the queue's room with one read; returns the bytes that came.
// A read that leaves room over has emptied the device.
size_t SerialPort::Fill() {
  std::array<std::span<uint8_t>, 2> spans = queue_.FreeSpans();
  size_t room = queue_.Room();
  if (room == 0) return 0;
  iovec pieces[2] = {{spans[0].data(), spans[0].size()}, {spans[1].data(), spans[1].size()}};
  ssize_t done = readv(fd_, pieces, spans[1].empty() ? 1 : 2);
  // Saved at once, since the ioctl in LineErrors may overwrite errno.
  int failure = done < 0 ? errno : 0;
  if (countersSupported_) errors_ |= LineErrors();
  if (failure == EINTR) {
    backlogKnown_ = false;  // nothing learnt
    return 0;
  }
  if (done < 0) {
    if (failure != EAGAIN) errors_ |= CE_IOE;  // hung up or failed: nothing will come
    backlog_ = 0;
    backlogKnown_ = true;
    return 0;
  }
  size_t came = static_cast<size_t>(done);
  queue_.Commit(came);
  if (came < room) {
    backlog_ = 0;
    backlogKnown_ = true;
  } else {
    // Only a lower bound from here on: with 100 bytes known and 64 read at least 36 remain, but
    // more may have arrived, so DeviceBacklog must ask again.
    backlog_ = std::max(backlog_ - static_cast<int>(came), 0);
    backlogKnown_ = false;
  }
  return came;
}

// What the device holds beyond the queue, asked of the driver only when not known.
int SerialPort::DeviceBacklog() {
  if (backlogKnown_) return backlog_;
  int waiting = 0;
  if (ioctl(fd_, FIONREAD, &waiting) != 0) {
    errors_ |= CE_IOE;
    return backlog_;
  }
  backlog_ = waiting;
  backlogKnown_ = true;
  return backlog_;
}

int SerialPort::OutputQueued() {
  if (outputKnownEmpty_) return 0;
  int out = 0;
  if (ioctl(fd_, TIOCOUTQ, &out) != 0) {
    errors_ |= CE_IOE;
    return 0;
  }
  outputKnownEmpty_ = out == 0;
  return out;
}

bool SerialPort::CtsLow() {
  int lines = 0;
  return ioctl(fd_, TIOCMGET, &lines) == 0 && !(lines & TIOCM_CTS);
}

// Line errors the driver counted since the last look (not every driver counts them).
uint16_t SerialPort::LineErrors() {
  bool ok = false;
  serial_icounter_struct now = ReadCounters(fd_, ok);
  if (!ok) return 0;
  uint16_t bits = 0;
  // The counters are compared for difference, not order, so a wrapped counter still shows. Several
  // errors of one kind between two looks make a single bit.
  if (now.frame != counts_.frame) bits |= CE_FRAME;
  if (now.overrun != counts_.overrun) bits |= CE_OVERRUN;
  if (now.parity != counts_.parity) bits |= CE_RXPARITY;
  if (now.brk != counts_.brk) bits |= CE_BREAK;
  if (now.buf_overrun != counts_.bufOverrun) bits |= CE_RXOVER;
  counts_ = {now.frame, now.overrun, now.parity, now.brk, now.buf_overrun};
  return bits;
}

// An empty queue is topped up first, so that bytes that arrived count and their line errors show;
// a queue with bytes in it answers without asking the device.
uint16_t SerialPort::TakeErrors(COMSTAT* status) {
  if (queue_.Empty()) Fill();
  if (status != nullptr) {
    size_t in = queue_.Size() + static_cast<size_t>(DeviceBacklog());
    int out = OutputQueued();
    status->cbInQue = static_cast<uint16_t>(std::min<size_t>(in, 0xFFFF));
    status->cbOutQue = static_cast<uint16_t>(std::min(out, 0xFFFF));
    // Sending can only be held up while something waits to be sent.
    status->status = (ctsFlow_ && out > 0 && CtsLow()) ? CSTF_CTSHOLD : 0;
  }
  // Collected last, because Fill, DeviceBacklog and OutputQueued above may each add bits of their
  // own.
  uint16_t errors = errors_;
  errors_ = 0;
  return errors;
}

int SerialPort::Flush(int queue) {
  if (queue != 0 && queue != 1) return IE_BADID;
  // Our own queue has to go along with the driver's, or bytes from before the flush would still be
  // read.
  if (queue == 1) DropReceived();
  return tcflush(fd_, queue == 0 ? TCOFLUSH : TCIFLUSH) == 0 ? 0 : IE_HARDWARE;
}

void SerialPort::DropReceived() {
  queue_.Clear();
  backlog_ = 0;
  backlogKnown_ = true;
}

bool SerialPort::SetModemLine(int line, bool high) {
  return ioctl(fd_, high ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

long SerialPort::Escape(int function) {
  switch (function) {
    case SETDTR:
    case CLRDTR: return SetModemLine(TIOCM_DTR, function == SETDTR) ? 0 : -1;
    case SETRTS:
    case CLRRTS: return SetModemLine(TIOCM_RTS, function == SETRTS) ? 0 : -1;
    // Holds back our own output until SETXON; nothing is sent to the other side.
    case SETXOFF: return tcflow(fd_, TCOOFF) == 0 ? 0 : -1;
    case SETXON: return tcflow(fd_, TCOON) == 0 ? 0 : -1;
    case RESETDEV: return 0;
    case GETMAXCOM: return 8;
    default: return -1;
  }
}

int SerialPort::WaitForInput(int64_t timeoutMs) {
  if (!queue_.Empty()) return 1;
  Clock& clock = CurrentClock();
  int64_t start = clock.MonotonicMs();
  int64_t hostStart = HostClockMs();
  int64_t remaining = timeoutMs;
  while (true) {
    pollfd entry{fd_, POLLIN, 0};
    int ready = poll(&entry, 1, static_cast<int>(std::max<int64_t>(remaining, 0)));
    int64_t waited = HostClockMs() - hostStart;
    int waiting = 0;
    // A hangup can arrive while bytes still wait in the device. FIONREAD tells the two cases
    // apart, so the last bytes are read before the line counts as dead.
    bool hungUp = entry.revents & (POLLHUP | POLLERR | POLLNVAL);
    if (ready > 0 && (entry.revents & POLLIN) &&
        (!hungUp || (ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0)))
      return 1;
    if (ready > 0) errors_ |= CE_IOE;  // hung up or failed: nothing will come
    if (ready >= 0 || errno != EINTR) {
      // A virtual clock learns of the time that passed here.
      int64_t seen = clock.MonotonicMs() - start;
      // The caller's clock must have moved by the whole timeout before 0 is returned. A virtual
      // clock gets it all here; after an early hangup a real one sleeps the rest, which keeps a
      // waiting loop from spinning.
      if (seen < timeoutMs) clock.SleepMs(timeoutMs - seen);
      return 0;
    }
    // A signal interrupted the poll: after 400 of 1000 ms it goes on for 600.
    remaining = timeoutMs - waited;
  }
}

int SerialPort::Close() {
  DropReceived();
  // A second call, such as the destructor's after an explicit Close, ends here with success.
  if (fd_ < 0) return 0;
  // The settings and the exclusive flag belong to the terminal and need an open descriptor to be
  // put back. The lock file goes last, so the next program finds the device already restored and
  // closed.
  tcsetattr(fd_, TCSANOW, &saved_);
  ioctl(fd_, TIOCNXCL);
  int result = close(fd_) == 0 ? 0 : IE_HARDWARE;
  fd_ = -1;
  lock_.Release();
  return result;
}

}  // namespace zelp
