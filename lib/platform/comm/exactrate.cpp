// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// termios2 lives in the kernel's own header, which cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace zelp {

int SetExactRate(int fd, long rate) {
  struct termios2 tio;
  if (ioctl(fd, TCGETS2, &tio) != 0) return -1;
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = tio.c_ospeed = static_cast<speed_t>(rate);
  if (ioctl(fd, TCSETS2, &tio) != 0) return -1;
  if (ioctl(fd, TCGETS2, &tio) != 0) return -1;
  // A driver may round; more than 3 percent off is not the rate asked for.
  long got = static_cast<long>(tio.c_ospeed);
  return (got * 100 >= rate * 97 && got * 100 <= rate * 103) ? 0 : -1;
}

}  // namespace zelp
