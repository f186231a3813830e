#pragma once

#include "shell/Rehber.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace shell {
struct AppContext;
class TProperties;
}  // namespace shell

namespace data {

struct TProgramUser;

// --- Loading a customer ---

// Reads the customer from VW_CARI into the user object (CariKodu and the
// customer fields). Without a row the fields are emptied; answers whether
// the row was there.
bool MusteriBilgisiOku(shell::AppContext& ctx, const QString& cariKod);

// What the main window shows for the current customer: the name bar
// (name + the settings' EkBilgi) and status bar panels 0 to 4.
struct MusteriEkrani {
    QString isimCubugu;
    QStringList durumPanelleri;
};
MusteriEkrani musteriEkrani(const TProgramUser& user, const shell::TProperties& properties);

// MusteriYukle: makes the customer the current one, then lets the main
// window show it and refresh its work (ctx.customerChanged). The terminal
// number is the one the caller works under; the user's TerninalNo stays the
// login's.
void MusteriYukle(shell::AppContext& ctx, const QString& cariKod, int terminalNo);

// --- Checks ---

// True when more than one customer shares the user's AyniCari group; never
// for an empty group.
bool CokluCariVarMi(shell::AppContext& ctx);

// For user types 0 and 1: when the program is switched off for that kind of
// user, shows the stored message and ends the run; answers false then. Other
// types are never stopped.
bool ProgramAktifMi(shell::AppContext& ctx, int kullaniciTipi);

// The lock message of the current customer for a salesman: "Müşteri Fatura
// işlemlerine kilitli" (B) or "Müşteri Tüm işlemlere Kilitli" (C).
void plasiyerKilitMesaji(shell::AppContext& ctx);
// At first show: the salesman's lock message, or for a customer in state B
// the settings text FaturaMesaj when FaturaKilit is on.
void acilisKilitMesaji(shell::AppContext& ctx);

// --- Choosing the customer ---

// The lookup the customer choice opens: kind rbCari (salesman) or rbMusteri
// (an owner's accounts) with the conditions that restrict it. Replaceable in
// tests; the program's opens TRehber::RehberCreate.
enum class CariRehberTuru { Cari, Musteri };
using CariRehber = std::function<QString(shell::AppContext& ctx, CariRehberTuru kind,
                                         const shell::TRehberKosullari& kisit, bool required, QWidget* parent)>;
CariRehber programCariRehberi();

// What the customer choice asks of the main window; every hook may be empty.
struct CariSecimEkrani {
    std::function<void()> aramayiTemizle;        // clear the search screen
    std::function<void()> cariHareketiBosalt;    // empty the account-movement grid, totals 0
    std::function<void()> vadeUyarilari;         // overdue and cheque/bill warnings
    std::function<void()> ozelYaslandirma;       // aging tab and report (OzelYaslandirma on)
};

// The salesman's first choice at start-up (required). Answers false when no
// customer was chosen: the caller ends the run. A restriction the client
// cannot use is named in a message and no lookup opens.
bool acilisCariSecimi(shell::AppContext& ctx, QWidget* parent, const CariRehber& rehber = programCariRehberi());

// The action ackCariSecim ("Cari Rehber", Ctrl+F1).
void ackCariSecim(shell::AppContext& ctx, QWidget* parent, const CariSecimEkrani& ekran,
                  const CariRehber& rehber = programCariRehberi());

}  // namespace data
