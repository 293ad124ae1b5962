// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/tests/peer/sippeers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace zelp::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKamailio = "/usr/sbin/kamailio";
constexpr const char* kBaresip = "/usr/bin/baresip";
constexpr const char* kBaresipModules = "/usr/lib/baresip/modules";
constexpr const char* kKamailioModules = "/usr/lib/x86_64-linux-gnu/kamailio/modules";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

bool Bindable(int type, int port) {
  const int fd = socket(AF_INET, type, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound;
}

constexpr int kLowestPeerPort = 20500;
constexpr int kHighestPeerPort = 32700;

// Holds port for this test process's peers until the process ends, however it ends: the name
// of an abstract socket of the port's own, which another test process's look cannot have too.
// Two tests that found the same free port at once would otherwise start their peers on it.
bool Reserve(int port) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un name{};
  name.sun_family = AF_UNIX;
  const std::string text =
      "zelp-test-peer-port-" + std::to_string(getuid()) + "-" + std::to_string(port);
  std::memcpy(name.sun_path + 1, text.data(), std::min(text.size(), sizeof name.sun_path - 1));
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + text.size());
  if (bind(fd, reinterpret_cast<sockaddr*>(&name), length) != 0) {
    close(fd);
    return false;
  }
  return true;  // fd stays open: the reservation
}

// Connects to a TCP port on the loopback, retrying while the program that listens starts.
int ConnectWithin(int port, std::chrono::milliseconds limit, KeptProcess& program) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end && !program.Ended()) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a peer's start-up, not ours
  }
  return -1;
}

bool WaitForText(const std::string& path, const std::string& text,
                 std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ReadWhole(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The value of "key":"..." in a flat JSON object, or "".
std::string JsonText(const std::string& json, const std::string& key) {
  const std::string marker = "\"" + key + "\":\"";
  const size_t at = json.find(marker);
  if (at == std::string::npos) return {};
  std::string value;
  for (size_t i = at + marker.size(); i < json.size() && json[i] != '"'; ++i) {
    if (json[i] == '\\' && i + 1 < json.size()) ++i;
    value.push_back(json[i]);
  }
  return value;
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') quoted.push_back('\\');
    quoted.push_back(ch);
  }
  return quoted + "\"";
}

// SIGKILL to the program's whole process group (kamailio's children too, and its keeper), and
// a bounded wait for its end.
void KillAndWait(KeptProcess* process) {
  if (!process || !process->Started()) return;
  const pid_t group = getpgid(process->Pid());
  kill(group > 1 && group != getpgrp() ? -group : process->Pid(), SIGKILL);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!process->Ended() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Whether the program on the loopback's UDP port answers an OPTIONS request as kamailio (its
// replies name it in their Server header) within 200 ms.
bool AnswersAsKamailio(int port) {
  int ownPort = 0;
  const int fd = LoopbackUdpSocket(ownPort);
  if (fd < 0) return false;
  const std::string here = "127.0.0.1:" + std::to_string(ownPort);
  const std::string callId = "ready-" + std::to_string(getpid()) + "-" + here;
  const std::string request = "OPTIONS sip:ready@127.0.0.1:" + std::to_string(port) +
                              " SIP/2.0\r\nVia: SIP/2.0/UDP " + here + ";branch=z9hG4bK-" + callId +
                              "\r\nMax-Forwards: 70\r\nFrom: <sip:ready@" + here +
                              ">;tag=ready\r\nTo: <sip:ready@127.0.0.1>\r\nCall-ID: " + callId +
                              "\r\nCSeq: 1 OPTIONS\r\nContent-Length: 0\r\n\r\n";
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  server.sin_port = htons(static_cast<uint16_t>(port));
  bool answered = false;
  if (sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&server),
             sizeof server) == static_cast<ssize_t>(request.size())) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    char reply[4096];
    while (!answered && std::chrono::steady_clock::now() < end) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0) continue;
      const ssize_t got = recv(fd, reply, sizeof reply, 0);
      if (got <= 0) continue;
      const std::string text(reply, static_cast<size_t>(got));
      answered = text.find(callId) != std::string::npos &&
                 text.find("Server: kamailio") != std::string::npos;
    }
  }
  close(fd);
  return answered;
}

}  // namespace

int LoopbackUdpSocket(int& port, int flags) {
  port = 0;
  const int fd = socket(AF_INET, SOCK_DGRAM | flags, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

int FreeLoopbackPort() {
  // Below the system's range for ports it picks (ip_local_port_range), and above baresip's media
  // ports (10000-20000): a port handed out for a bind to port 0 or a connect, as the SIP stack's
  // own and the test's sockets are, is never one of these. A port taken that way between the look
  // and the peer's bind was the peer's and the other socket's at once (both ask for address reuse),
  // and the other socket's replies went to the peer.
  int highest = kHighestPeerPort;
  std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
  if (int systemLowest = 0; range >> systemLowest) highest = std::min(highest, systemLowest - 1);
  if (highest < kLowestPeerPort) return -1;
  const int count = highest - kLowestPeerPort + 1;
  const int start = static_cast<int>(std::random_device{}() % static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i) {
    const int port = kLowestPeerPort + (start + i) % count;
    if (!Bindable(SOCK_STREAM, port) || !Bindable(SOCK_DGRAM, port)) continue;
    if (Reserve(port)) return port;
  }
  return -1;
}

std::string SharedUdpPorts() {
  std::map<int, std::vector<std::string>> sockets;  // port -> local addresses bound to it
  for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
    std::istringstream lines(ReadWhole(std::string(table)));
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local;
      fields >> slot >> local;
      const size_t colon = local.rfind(':');
      if (colon == std::string::npos) continue;
      sockets[std::stoi(local.substr(colon + 1), nullptr, 16)].push_back(local.substr(0, colon));
    }
  }
  std::string shared;
  for (const auto& [port, addresses] : sockets) {
    if (addresses.size() < 2) continue;
    shared += std::to_string(port) + ":";
    for (const std::string& address : addresses) shared += " " + address;
    shared += "\n";
  }
  return shared;
}

bool KamailioPeer::Available(std::string& why) {
  if (access(kKamailio, X_OK) != 0) {
    why = "kamailio is not installed (scripts/setup installs it)";
    return false;
  }
  return true;
}

KamailioPeer::KamailioPeer(const std::string& dir, const std::vector<SipUser>& users) : dir_(dir) {
  fs::create_directories(dir);
  // A free port can be taken by another test between the look and kamailio's bind: try anew.
  for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
    port_ = FreeLoopbackPort();
    const bool auth = !users.empty();
    std::string config = "#!KAMAILIO\ndebug=2\nlog_stderror=yes\nfork=yes\nchildren=2\n";
    config += "listen=udp:127.0.0.1:" + std::to_string(port_) + "\n";
    config += "mpath=\"" + std::string(kKamailioModules) + "/\"\n";
    for (const char* module :
         {"tm", "sl", "rr", "pv", "maxfwd", "usrloc", "registrar", "textops", "siputils", "xlog"})
      config += "loadmodule \"" + std::string(module) + ".so\"\n";
    if (auth) {
      fs::create_directories(dir + "/db");
      Write(dir + "/db/version", "table_name(str) table_version(int)\nsubscriber:7\n");
      std::string table =
          "id(int,auto) username(str) domain(str) password(str) ha1(str,null) ha1b(str,null)\n";
      int id = 1;
      for (const SipUser& user : users)
        table += std::to_string(id++) + ":" + user.name + ":127.0.0.1:" + user.password + ":::\n";
      Write(dir + "/db/subscriber", table);
      config += "loadmodule \"db_text.so\"\nloadmodule \"auth.so\"\nloadmodule \"auth_db.so\"\n";
      config += "modparam(\"auth_db\", \"db_url\", \"text://" + dir + "/db\")\n";
      config += "modparam(\"auth_db\", \"calculate_ha1\", yes)\n";
      config += "modparam(\"auth_db\", \"password_column\", \"password\")\n";
      config += "modparam(\"auth_db\", \"load_credentials\", \"\")\n";
    }
    config += "modparam(\"usrloc\", \"db_mode\", 0)\n";
    config += "modparam(\"registrar\", \"append_branches\", 1)\n";
    config += R"(request_route {
    if (!mf_process_maxfwd_header("10")) { sl_send_reply("483", "Too Many Hops"); exit; }
    if (has_totag()) {
      if (loose_route()) { t_relay(); exit; }
      if (is_method("ACK")) { if (t_check_trans()) { t_relay(); } exit; }
      sl_send_reply("404", "Not here"); exit;
    }
    if (is_method("CANCEL")) { if (t_check_trans()) { t_relay(); } exit; }
    t_check_trans();
    if (is_method("REGISTER")) {
      xlog("L_NOTICE", "register $tU from $si:$sp\n");
  )";
    if (auth)
      config +=
          R"(    if (!auth_check("$fd", "subscriber", "1")) { auth_challenge("$fd", "0"); exit; }
  )";
    // Each binding saved is logged, for a test to see who has registered.
    config +=
        R"(    if (save("location")) { xlog("L_NOTICE", "binding $tU $ct expires $hdr(Expires)\n"); }
      exit;
    }
    record_route();
    if (!lookup("location")) { sl_send_reply("404", "Not Found"); exit; }
    t_relay();
  }
  )";
    Write(dir + "/kamailio.cfg", config);
    process_ = std::make_unique<KeptProcess>(
        std::vector<std::string>{kKamailio, "-DD", "-E", "-f", dir + "/kamailio.cfg", "-Y", dir,
                                 "-P", dir + "/kamailio.pid", "-w", dir},
        dir + "/kamailio.log");
    if (!process_->Started()) {
      problem_ = process_->Problem();
      continue;
    }
    // Started once kamailio itself answers on its port: the port can also have been taken by
    // another test's program between the look and kamailio's bind (kamailio then ends, but
    // only after a while), and that program may answer SIP too.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!running_ && std::chrono::steady_clock::now() < end && !process_->Ended())
      running_ = AnswersAsKamailio(port_);
  }
  if (!running_) problem_ = "kamailio did not start:\n" + Log();
}

std::string KamailioPeer::Log() const { return ReadWhole(dir_ + "/kamailio.log"); }

void KamailioPeer::Vanish() {
  KillAndWait(process_.get());
  running_ = false;
}

int KamailioPeer::Bindings(const std::string& user) const {
  std::set<std::string> bound;
  std::istringstream log(Log());
  const std::string marker = "binding " + user + " ";
  for (std::string line; std::getline(log, line);) {
    const size_t at = line.find(marker);
    const size_t expires = line.rfind(" expires ");
    if (at == std::string::npos || expires == std::string::npos || expires < at) continue;
    const std::string contact = line.substr(at + marker.size(), expires - at - marker.size());
    const std::string seconds = line.substr(expires + 9);
    if (seconds == "0") bound.erase(contact);
    else bound.insert(contact);
  }
  return static_cast<int>(bound.size());
}

bool BaresipPeer::Available(std::string& why) {
  if (access(kBaresip, X_OK) != 0) {
    why = "baresip is not installed (scripts/setup installs baresip-core)";
    return false;
  }
  return true;
}

BaresipPeer::BaresipPeer(const std::string& dir, const std::string& domain, const SipUser& user,
                         const std::string& displayName)
    : dir_(dir) {
  fs::create_directories(dir);
  std::string account = "<sip:" + user.name + "@" + domain + ";transport=udp>";
  if (!displayName.empty()) account = "\"" + displayName + "\" " + account;
  account += ";auth_pass=" + user.password + ";regint=600;answermode=manual\n";
  Write(dir + "/accounts", account);
  // A free port can be taken by another test between the look and baresip's bind: try anew.
  for (int attempt = 0; attempt < 3 && !running_; ++attempt) Start();
}

void BaresipPeer::Start() {
  if (control_ >= 0) close(control_);
  control_ = -1;
  process_.reset();
  const int sipPort = FreeLoopbackPort();
  const int controlPort = FreeLoopbackPort();
  std::string config;
  config += "module_path " + std::string(kBaresipModules) + "\n";
  config += "sip_listen 127.0.0.1:" + std::to_string(sipPort) + "\n";
  config += "sip_transports udp\n";
  config += "net_interface 127.0.0.1\n";
  config += "audio_player alsa,null\naudio_source alsa,null\naudio_alert alsa,null\n";
  config += "module g711.so\nmodule alsa.so\nmodule account.so\n";
  config += "module_app menu.so\nmodule_app ctrl_tcp.so\n";
  config += "ctrl_tcp_listen 127.0.0.1:" + std::to_string(controlPort) + "\n";
  config += "call_max_calls 4\n";
  // Its media ports below those FreeLoopbackPort gives out.
  config += "rtp_ports 10000-20000\n";
  // No jitter buffer: a call without sound (the dialer's AudioDevice=none) sends too few packets
  // to fill one, and the keypad tones it sends would wait in it unheard.
  config += "jitter_buffer_delay 0-0\n";
  Write(dir_ + "/config", config);
  process_ = std::make_unique<KeptProcess>(
      std::vector<std::string>{"/usr/bin/stdbuf", "-oL", kBaresip, "-f", dir_},
      dir_ + "/baresip.log");
  if (!process_->Started()) {
    problem_ = process_->Problem();
    return;
  }
  control_ = ConnectWithin(controlPort, std::chrono::seconds(10), *process_);
  if (control_ < 0) {
    problem_ = "baresip's control port did not open:\n" + Log();
    return;
  }
  fcntl(control_, F_SETFL, fcntl(control_, F_GETFL) | O_NONBLOCK);
  running_ = WaitForText(dir_ + "/baresip.log", "binding]", std::chrono::seconds(10));
  if (!running_) problem_ = "baresip did not register:\n" + Log();
}

BaresipPeer::~BaresipPeer() {
  if (control_ >= 0) close(control_);
}

std::string BaresipPeer::Log() const { return ReadWhole(dir_ + "/baresip.log"); }

bool BaresipPeer::Command(const std::string& command, const std::string& params) {
  std::string json = "{\"command\":" + JsonString(command);
  if (!params.empty()) json += ",\"params\":" + JsonString(params);
  json += ",\"token\":\"t\"}";
  const std::string netstring = std::to_string(json.size()) + ":" + json + ",";
  return write(control_, netstring.data(), netstring.size()) ==
         static_cast<ssize_t>(netstring.size());
}

void BaresipPeer::ReadEvents() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(control_, buffer, sizeof buffer);
    if (got <= 0) break;
    input_.append(buffer, static_cast<size_t>(got));
  }
  for (;;) {
    const size_t colon = input_.find(':');
    if (colon == std::string::npos) return;
    const size_t length = std::stoul(input_.substr(0, colon));
    if (input_.size() < colon + 1 + length + 1) return;
    const std::string json = input_.substr(colon + 1, length);
    input_.erase(0, colon + 1 + length + 1);
    if (json.find("\"event\":true") != std::string::npos)
      events_.push_back({JsonText(json, "type"), json});
  }
}

void BaresipPeer::Vanish() { KillAndWait(process_.get()); }

bool BaresipPeer::Saw(const std::string& type) const {
  for (const BaresipEvent& event : events_)
    if (event.type == type) return true;
  return false;
}

std::string BaresipPeer::TonesHeard() const {
  std::string tones;
  for (const BaresipEvent& event : events_)
    if (event.type == "CALL_DTMF_START") tones += JsonText(event.json, "param");
  return tones;
}

}  // namespace zelp::testing
