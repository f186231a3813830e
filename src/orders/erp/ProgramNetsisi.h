#pragma once

// What the screens of this run hand the transfer: the kernel maker and the
// surroundings built from the application context.

#include "orders/erp/NetsisArayuzu.h"
#include "orders/erp/SiparisAktarim.h"

namespace shell {
struct AppContext;
}

namespace orders::erp {

// The kernel maker of this run. On the embedded databases it is the embedded
// automation on the company connection (the ERP file attached), printing into
// the print preview; on a server connection there is no automation on this
// platform, and making a kernel fails with a text saying so (KernelCreate
// shows it).
KernelFabrikasi programNetsisi(shell::AppContext& ctx);

// The surroundings of a transfer from the context: company connection,
// dialogs, settings, logged-in user, the kernel maker above and the wait
// window as the busy indicator. The screen adds its own hooks.
AktarimOrtami aktarimOrtami(shell::AppContext& ctx);

}  // namespace orders::erp
