/*
 * Implements the request-and-suggestion dialog and its one-paragraph editor. The editor blocks
 * line breaks both when they are typed and when they are pasted. The dialog centres itself on the
 * main window when shown. Gönder either warns about an empty text, or inserts one TB_ISTEKSIKAYET
 * row and accepts.
 */
#include "content/TfrmIstekOneri.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace content {

TekParagrafKutusu::TekParagrafKutusu(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void TekParagrafKutusu::keyPressEvent(QKeyEvent* event)
{
    // memNoteKeyPress: a message is one paragraph.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The event is accepted here and not handed to the base class, so Enter inserts no break.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TekParagrafKutusu::insertFromMimeData(const QMimeData* source)
{
    // Data without text, or a null source, goes to the base handling unchanged.
    if (!source || !source->hasText())
        return QPlainTextEdit::insertFromMimeData(source);
    // Any run of CR, LF, line separator or paragraph separator becomes a single blank, so
    // "a\r\n\r\nb" pastes as "a b".
    static const QRegularExpression satirSonu(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    insertPlainText(source->text().replace(satirSonu, QStringLiteral(" ")));
}

TfrmIstekOneri::TfrmIstekOneri(shell::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmIstekOneri"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    resize(460, 260);

    auto* dikey = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    dikey->addWidget(baslik);

    m_not = new TekParagrafKutusu(this);
    m_not->setObjectName(QStringLiteral("memNote"));
    // Tab moves the focus on instead of inserting a tab character.
    m_not->setTabChangesFocus(true);
    m_not->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines wrap at the widget's width, so a horizontal scrollbar is never needed.
    m_not->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dikey->addWidget(m_not, 1);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto* gonder = new QPushButton(QStringLiteral("Gönder"), this);
    gonder->setObjectName(QStringLiteral("btnSepeteEkle"));
    // Neither button is auto-default, so Enter in the dialog does not press Gönder.
    gonder->setAutoDefault(false);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    iptal->setAutoDefault(false);
    dugmeler->addWidget(gonder);
    dugmeler->addWidget(iptal);
    dikey->addLayout(dugmeler);

    connect(gonder, &QPushButton::clicked, this, &TfrmIstekOneri::btnSepeteEkleClick);
    connect(iptal, &QPushButton::clicked, this, &TfrmIstekOneri::btnIptalClick);
}

void TfrmIstekOneri::showEvent(QShowEvent* event)
{
    // Moved after the base handling, when rect() has its shown size; window() climbs from the
    // parent to its top-level window.
    QDialog::showEvent(event);
    // Centred on the main window.
    if (QWidget* ana = parentWidget() ? parentWidget()->window() : nullptr)
        move(ana->frameGeometry().center() - rect().center());
    m_not->setFocus();
}

void TfrmIstekOneri::btnSepeteEkleClick()
{
    const QString mesaj = m_not->toPlainText();
    // Blanks alone say nothing either.
    if (mesaj.trimmed().isEmpty()) {
        m_ctx.dialogs.message(kMesajBosMesaji, shell::MessageKind::Attention);
        return;
    }
    // Precondition: ctx.user and ctx.company are set, since both are dereferenced without a check
    // here.
    const data::TProgramUser& u = *m_ctx.user;
    // CARI_KOD is always the customer. KAYITID is the writer: the salesman's code when the user is
    // a salesman, else the customer code again.
    db::Query(*m_ctx.company,
              QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)"))
        .bindText(QStringLiteral("CARIKOD"), u.CariKodu)
        .bindText(QStringLiteral("KAYITID"), u.isSalesman() ? u.PlasiyerKodu : u.CariKodu)
        .bindText(QStringLiteral("MESSAGE"), mesaj)
        .exec();
    // Closes only after the insert statement has run.
    accept();
}

void TfrmIstekOneri::btnIptalClick()
{
    reject();
}

}  // namespace content
