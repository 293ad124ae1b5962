/*
 * Passes each reported dial to one stored observer; setting another replaces it, and an empty one
 * turns reporting off.
 */
#include "dialer/modem/dialattempt.h"

#include <utility>

namespace zelp {
namespace {

std::function<void(const DialAttempt&)>& Observer() {
  static std::function<void(const DialAttempt&)> observer;
  return observer;
}

}  // namespace

void SetDialAttemptObserver(std::function<void(const DialAttempt&)> observer) {
  Observer() = std::move(observer);
}

void ReportDialAttempt(const DialAttempt& attempt) {
  if (Observer()) Observer()(attempt);
}

}  // namespace zelp
