// transport_contract_server: the contract cases' server as a program of its
// own, for test programs that cannot run it themselves (the Windows build's,
// under Wine). Prints its address line (ContractServer::address()) and
// serves until it is stopped (SIGTERM).
#include <unistd.h>

#include <iostream>

#include "contract_server.h"

int main() {
  quibs::testing::ContractServer server;
  std::cout << server.address() << std::endl;
  for (;;) ::pause();
}
