/*
 * Asks the database whether an order must be paid by card first, records a payment request and
 * builds its page address. The payment decision is split into a statement, its bound values and a
 * reader of its rows so a batch can carry it; OdemeyeYonlendirilsinMi runs the three on their own.
 * OdemeIstekKaydet answers the request number that odemeSayfasiAdresi puts into the URL.
 */
#include "orders/basket/OdemeIstegi.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace orders {

const QString kOdemeKarariKomutu = QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI");

void odemeKarariBagla(db::Query& q, const QString& cariKod, double tutar, bool nakliye, bool plasiyer)
{
    // These names match the placeholders of kOdemeKarariKomutu, so a batch that binds them must
    // not use the same names for other statements.
    q.bindText(QStringLiteral("CARIKOD"), cariKod)
        .bindFloat(QStringLiteral("TUTAR"), tutar)
        .bindBool(QStringLiteral("NAKLIYE"), nakliye)
        .bindBool(QStringLiteral("PLASIYERMI"), plasiyer);
}

OdemeKarari odemeKarari(const db::RowSet& r)
{
    OdemeKarari karar;
    // No row or no column leaves the default: nothing to pay, amount 0.
    if (r.isEmpty() || r.columnCount() < 1) return karar;
    karar.odenmeli = r.value(0, 0).toBool();
    // The amount is read only when payment is required, so a false first column gives 0 even when
    // a second column holds a value.
    if (karar.odenmeli && r.columnCount() > 1) karar.tutar = r.value(0, 1).toDouble();
    return karar;
}

OdemeKarari OdemeyeYonlendirilsinMi(db::Connection& connection, const QString& cariKod, double tutar, bool nakliye,
                                    bool plasiyer)
{
    db::Query q(connection, kOdemeKarariKomutu);
    odemeKarariBagla(q, cariKod, tutar, nakliye, plasiyer);
    return odemeKarari(q.open());
}

int OdemeIstekKaydet(db::Connection& connection, const OdemeIstegi& i)
{
    using db::ParamType;
    db::StoredProc p(connection, QStringLiteral("ap_OdemeIstekKaydet"));
    // This call gets a 90-second limit.
    p.setTimeout(90);
    p.addInput(QStringLiteral("@CARIKOD"), ParamType::Text, i.cariKod)
        .addInput(QStringLiteral("@PLASIYERMI"), ParamType::Text, i.plasiyermi)
        .addInput(QStringLiteral("@PLASIYERKODU"), ParamType::Text, i.plasiyerKodu)
        .addInput(QStringLiteral("@TERMINALNO"), ParamType::Int32, i.terminalNo)
        .addInput(QStringLiteral("@TUMU"), ParamType::Bool, i.tumu)
        .addInput(QStringLiteral("@SIPARISNOT"), ParamType::Text, i.siparisNot)
        .addInput(QStringLiteral("@SEVKTIPI"), ParamType::Text, i.sevkTipi)
        .addInput(QStringLiteral("@SEVKFIRMA"), ParamType::Text, i.sevkFirma)
        .addInput(QStringLiteral("@GONDERENID"), ParamType::Text, i.gonderenId)
        .addInput(QStringLiteral("@NAKLIYE"), ParamType::Float, i.nakliye)
        .addInput(QStringLiteral("@SUBEKODU"), ParamType::Text, i.subeKodu)
        .addInput(QStringLiteral("@DEPOKODU"), ParamType::Text, i.depoKodu)
        .addInput(QStringLiteral("@TUTAR"), ParamType::Float, i.tutar)
        .addOutput(QStringLiteral("@ODEMENO"), ParamType::Int32);
    p.execute();
    const QVariant no = p.output(QStringLiteral("@ODEMENO"));
    bool ok = false;
    const int odemeNo = no.toInt(&ok);
    // A null, non-numeric, zero or negative @ODEMENO is thrown as an error, because the payment
    // page is opened with that number.
    if (no.isNull() || !ok || odemeNo <= 0)
        throw db::Error(QStringLiteral("ap_OdemeIstekKaydet: ödeme numarası dönmedi"));
    return odemeNo;
}

QUrl odemeSayfasiAdresi(const QString& sanalPosUrl, int odemeNo)
{
    // The base is joined as it is, with no separator added; for number 42 the address ends in
    // Home/IndexNewLite?SiparisOnNo=42, so the base must end where that path can follow it.
    return QUrl(sanalPosUrl + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") + QString::number(odemeNo));
}

}  // namespace orders
