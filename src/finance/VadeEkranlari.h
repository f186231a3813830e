#pragma once

namespace shell {
class PageHost;
}

namespace finance {

// The due-date screens of the main window, once the login has finished and
// the window is set up: the average due-date calculator behind
// btnOrtalamaVade, the pending documents tab of the finance page, the
// overdue warning before an order is placed, and then the overdue and
// due-today warnings for the customer worked for.
void vadeEkranlariniYerlestir(shell::PageHost& window);

// The overdue warning, then the due-today warning of cheques and notes; run
// at start-up and after a salesman chose another customer.
void vadeUyarilari(shell::PageHost& window);

// btnVadeClick: the calculator, modal, freed afterwards.
void btnVadeClick(shell::PageHost& window);

}  // namespace finance
