/*
 * Opens and closes the ERP automation for a caller: a kernel from the context's maker, a company
 * logged on through that kernel, and their shut-down in reverse. Kernel failures show an attention
 * message and end the caller with IslemIptal. A company that cannot be opened is reported and
 * answered as null. The closing pair closes the company first and the kernel second, keeping only
 * the first failure.
 */
#include "orders/erp/NetsisRutinleri.h"

#include "data/ProgramUser.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

namespace orders::erp {

NetsisHatasi::NetsisHatasi(const QString& metin)
    : std::runtime_error(metin.toStdString()), m_metin(metin)
{
}

IslemIptal::IslemIptal(const QString& metin)
    : std::runtime_error(metin.toStdString()), m_metin(metin)
{
}

namespace {

QString hataMetni(const std::exception& e)
{
    // The ERP error keeps its QString text as given; any other exception falls back to what(),
    // converted from std::string.
    if (const auto* n = dynamic_cast<const NetsisHatasi*>(&e)) return n->metin();
    return QString::fromStdString(e.what());
}

}  // namespace

std::unique_ptr<IKernel> KernelCreate(NetsisBaglami& baglam, bool& hata)
{
    hata = false;
    std::unique_ptr<IKernel> kernel;
    QString metin;
    try {
        // A missing maker and a maker answering null both take the message and IslemIptal path
        // below; exceptions not derived from std::exception pass out unchanged.
        if (!baglam.fabrika) throw NetsisHatasi(QStringLiteral("ERP bağlantısı tanımlı değil"));
        kernel = baglam.fabrika();
        if (!kernel) throw NetsisHatasi(QStringLiteral("ERP bağlantısı kurulamadı"));
        return kernel;
    } catch (const std::exception& e) {
        metin = hataMetni(e);
    }
    baglam.dialogs.message(QStringLiteral("NetopenX ayarları bulunamıyor...") + metin, shell::MessageKind::Attention);
    kernel.reset();
    hata = true;
    if (baglam.beklemeGizle) baglam.beklemeGizle();
    // The text carries no message prefix, so a caller can record it as the failure text.
    throw IslemIptal(metin);
}

void KernelClose(NetsisBaglami& baglam, std::unique_ptr<IKernel> kernel)
{
    if (!kernel) return;
    QString metin;
    try {
        kernel->kapat();
        kernel.reset();
        return;
    } catch (const std::exception& e) {
        metin = hataMetni(e);
    }
    kernel.reset();
    baglam.dialogs.message(QStringLiteral("NetopenX Hata...") + metin, shell::MessageKind::Attention);
    throw IslemIptal(metin);
}

std::unique_ptr<ISirket> SirketCreate(NetsisBaglami& baglam, IKernel& kernel, int subeKodu)
{
    SirketGirisi giris;
    giris.vtTipi = 0;
    giris.sirket = baglam.ayarlar.AktarimSirketi;
    giris.vtKullanici = QStringLiteral("TEMELSET");
    giris.vtSifre = QString();
    giris.kullanici = baglam.kullanici.TicarisetUser;
    giris.sifre = baglam.kullanici.TicarisetPassword;
    giris.subeKodu = subeKodu;
    std::unique_ptr<ISirket> sirket;
    try {
        sirket = kernel.sirketAc(giris);
        return sirket;
    } catch (const std::exception& e) {
        baglam.dialogs.message(QStringLiteral("Netsis Hata : ") + hataMetni(e), shell::MessageKind::Attention);
    }
    sirket.reset();
    // A failure answers null rather than throwing; the message is its only report.
    return nullptr;
}

void SirketClose(std::unique_ptr<ISirket> sirket)
{
    if (!sirket) return;
    sirket->cikisYap();  // the unique_ptr releases it whether or not this throws
}

void SirketVeKernelKapat(NetsisBaglami& baglam, std::unique_ptr<ISirket>& sirket, std::unique_ptr<IKernel>& kernel,
                         std::exception_ptr& hata)
{
    try {
        SirketClose(std::move(sirket));
    } catch (...) {
        // A later failure is dropped when one is already held, so the caller rethrows the cause
        // that came first.
        if (!hata) hata = std::current_exception();
    }
    try {
        KernelClose(baglam, std::move(kernel));
    } catch (...) {
        if (!hata) hata = std::current_exception();
    }
}

}  // namespace orders::erp
