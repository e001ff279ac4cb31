// The listeners of one process in the system's TCP tables, as GetExtendedTcpTable gives them with
// TCP_TABLE_OWNER_PID_LISTENER (the bytes of an IPv4 table and of an IPv6 one; either may be
// empty). Rows are read within what each table holds, whatever count it gives. A listener on
// every address is given as the loopback address of its family, ports in host order, IPv4 before
// IPv6 and otherwise in the tables' order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/local_processes.hpp"

namespace tavrik::local {

std::vector<Listener> listeners_in(std::uint32_t pid, std::span<const unsigned char> ipv4_table,
                                   std::span<const unsigned char> ipv6_table);

}  // namespace tavrik::local
