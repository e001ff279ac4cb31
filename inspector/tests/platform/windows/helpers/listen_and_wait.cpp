// A process that is not Node.js but listens like one: for each address given (such as 0.0.0.0,
// :: or 127.0.0.1) a TCP listener on a port the system picks, written as "<address> <port>" on a
// line of standard output; then one line "memory <data> <heap>" with the addresses of a global
// variable and of a heap block, in hexadecimal, so that a test can point at memory of this
// process that is not code. Words from "--" on are not read. Waits until standard input ends;
// status 1 when a listener fails.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

int some_data = 1;

bool listen_on(const char* address) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  if (getaddrinfo(address, "0", &hints, &found) != 0) return false;
  const SOCKET listener = socket(found->ai_family, SOCK_STREAM, IPPROTO_TCP);
  const bool bound = listener != INVALID_SOCKET &&
                     bind(listener, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0 &&
                     listen(listener, 1) == 0;
  freeaddrinfo(found);
  sockaddr_storage local{};
  int length = sizeof local;
  if (!bound || getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
    return false;
  }
  const u_short port = local.ss_family == AF_INET
                           ? reinterpret_cast<const sockaddr_in&>(local).sin_port
                           : reinterpret_cast<const sockaddr_in6&>(local).sin6_port;
  std::printf("%s %u\n", address, static_cast<unsigned>(ntohs(port)));
  return true;  // the socket stays open until the process ends
}

}  // namespace

int main(int argc, char** argv) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return 1;
  for (int i = 1; i < argc && std::string(argv[i]) != "--"; ++i) {
    if (!listen_on(argv[i])) return 1;
  }
  const auto heap = std::make_unique<int>(2);
  std::printf("memory %llx %llx\n",
              static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&some_data)),
              static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(heap.get())));
  std::fflush(stdout);
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
         got != 0) {
  }
  return 0;
}
