/*
 * Answers each stock look-up with a public string that a test may change beforehand, and appends
 * the look-up's prefix plus its argument to calls. A test can then check both the values a caller
 * received and which look-ups it made, in order.
 */
#pragma once

#include "catalogue/StokSorgulari.h"

#include <QStringList>

#include <stdexcept>

// Look-ups with fixed answers that record each call ("diger:A-1", ...).
class FakeStokSorgulari : public catalogue::StokSorgulari {
public:
    QString diger = QStringLiteral("7");
    QString tedarikci = QStringLiteral("Fabrikada 40 adet, 3 gün");
    QString not_ = QStringLiteral("Montaj vidası ayrı satılır");
    QString gelen = QStringLiteral("Siparis Tarihi:01.03.2026 12 Adet");
    QString musteri = QStringLiteral("Müşteri Siparişi :5 Adet");
    // When set, stokNotu throws after recording its call, so calls still lists a note look-up that
    // failed.
    bool notFails = false;
    QStringList calls;

    QString digerSepetMiktari(const QString& s) override { return record(QStringLiteral("diger:") + s, diger); }
    QString tedarikciStokAciklama(const QString& s) override
    {
        return record(QStringLiteral("tedarikci:") + s, tedarikci);
    }
    QString stokNotu(const QString& s) override
    {
        record(QStringLiteral("not:") + s, not_);
        if (notFails)
            throw std::runtime_error("bağlantı koptu");
        return not_;
    }
    QString gelenSiparisMetni(const QString& s) override { return record(QStringLiteral("gelen:") + s, gelen); }
    QString musteriSiparisMetni(const QString& s) override { return record(QStringLiteral("musteri:") + s, musteri); }

private:
    QString record(const QString& call, const QString& answer)
    {
        calls << call;
        return answer;
    }
};
