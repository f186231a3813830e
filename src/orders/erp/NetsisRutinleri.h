#pragma once

// The routines every ERP action opens and closes the automation with: one
// kernel and one company per document, closed again in every case.

#include "orders/erp/NetsisArayuzu.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

namespace data {
struct TProgramUser;
}
namespace shell {
class Dialogs;
class TProperties;
}  // namespace shell

namespace orders::erp {

// Ends the calling action without a further message: the routine that threw
// it has already told the user. what() keeps the underlying text for logs.
class IslemIptal : public std::runtime_error {
public:
    explicit IslemIptal(const QString& metin);
    QString metin() const { return m_metin; }

private:
    QString m_metin;
};

// What the routines need: the dialogs for their messages, the settings
// (AktarimSirketi), the logged-in salesman's ERP user, the kernel maker and
// the wait window's hide.
struct NetsisBaglami {
    shell::Dialogs& dialogs;
    const shell::TProperties& ayarlar;
    const data::TProgramUser& kullanici;
    KernelFabrikasi fabrika;
    // Hides the wait window; unset does nothing.
    std::function<void()> beklemeGizle;
};

// Creates the kernel and clears `hata`. When creation fails: the attention
// message "NetopenX ayarları bulunamıyor..." with the error text, the wait
// window is hidden, `hata` is set and IslemIptal ends the calling action.
std::unique_ptr<IKernel> KernelCreate(NetsisBaglami& baglam, bool& hata);

// Shuts the kernel down and releases it (nothing when none is given). A
// failure shows "NetopenX Hata..." with the error text and throws IslemIptal;
// the kernel is released anyway.
void KernelClose(NetsisBaglami& baglam, std::unique_ptr<IKernel> kernel);

// Opens the company `AktarimSirketi` for a branch: database kind 0, database
// user "TEMELSET" with an empty password, the salesman's ERP user and
// password. A failure shows "Netsis Hata : " with the error text and answers
// no company.
std::unique_ptr<ISirket> SirketCreate(NetsisBaglami& baglam, IKernel& kernel, int subeKodu);

// Logs the company off and releases it (nothing when none is given). The
// company is released even when logging off fails; that failure is passed on.
void SirketClose(std::unique_ptr<ISirket> sirket);

// Closes the company, then the kernel, whatever happened before; a failure
// of theirs is kept in `hata` only when nothing failed before.
void SirketVeKernelKapat(NetsisBaglami& baglam, std::unique_ptr<ISirket>& sirket, std::unique_ptr<IKernel>& kernel,
                         std::exception_ptr& hata);

}  // namespace orders::erp
