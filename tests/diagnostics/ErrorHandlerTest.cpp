#include "diagnostics/BayiApplication.h"
#include "diagnostics/CaughtError.h"
#include "diagnostics/ErrorHandler.h"
#include "diagnostics/TMailSend.h"
#include "diagnostics/TfrmHata.h"
#include "platform/db/Error.h"
#include "shell/AppContext.h"
#include "shell/FileVersion.h"
#include "shell/Properties.h"
#include "shell/TurkishCodePage.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using diagnostics::ErrorHandler;
using diagnostics::TfrmHata;
using shell::MessageKind;

namespace {

class ThrowingButton : public QPushButton {
public:
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent*) override { onPress(); }
};

class RecordingTransport : public diagnostics::SmtpTransport {
public:
    struct Call {
        diagnostics::SmtpAccount account;
        QStringList recipients;
        QByteArray message;
    };
    RecordingTransport(std::vector<Call>& calls, bool accept) : m_calls(calls), m_accept(accept) {}
    bool send(const diagnostics::SmtpAccount& account, const QString&, const QStringList& rcpt,
              const QByteArray& message, QString*) override
    {
        m_calls.push_back({account, rcpt, message});
        return m_accept;
    }

private:
    std::vector<Call>& m_calls;
    bool m_accept;
};

template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QString box(QDialog& window, const char* name)
{
    QLineEdit* edit = child<QLineEdit>(window, name);
    return edit ? edit->text() : QString();
}

void click(QDialog& window, const char* name)
{
    if (QPushButton* button = child<QPushButton>(window, name))
        button->click();
}

// Works the error window the way a user would: clicks the named buttons in
// turn and answers the window's result.
ScriptedDialogs::ExecHandler clicking(std::initializer_list<const char*> buttons,
                                      std::function<void(QDialog&)> inspect = {})
{
    std::vector<const char*> names(buttons);
    return [names, inspect](QDialog& window) {
        if (inspect)
            inspect(window);
        for (const char* name : names)
            click(window, name);
        return window.result();
    };
}

constexpr const char* kIni =
    "[HataRaporu]\r\n"
    "SmtpSunucu=smtp.ornek.com.tr\r\n"
    "Gonderen=hata@ornek.com.tr\r\n"
    "Alici=destek@ornek.com.tr\r\n"
    "DestekFirma=Örnek Yazılım\r\n";

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString ini = m_dir.filePath(QStringLiteral("Ayarlar.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kIni);
        f.close();
        context.properties = std::make_unique<shell::TProperties>(shell::AyarlarIni(ini));
        context.properties->Company = QStringLiteral("DOVANEL");
        context.GirisYapildi = true;

        mainWindow.setObjectName(QStringLiteral("frmListeMain"));
        mainWindow.setWindowTitle(QStringLiteral("Bayi - Sipariş"));
        mainWindow.show();
        QApplication::setActiveWindow(&mainWindow);

        handler = std::make_unique<ErrorHandler>(context, logPath());
        handler->setMainWindow(&mainWindow);
        handler->setClock([this] { return now; });
        handler->setReconnect([this] {
            ++reconnects;
            if (reconnectThrows)
                throw db::Error(QStringLiteral("Sunucu yanıt vermiyor"));
            return true;
        });
        handler->setCloseWaitWindow([this] { ++waitWindowClosed; });
        handler->setCurrentCustomer([] {
            return diagnostics::ReportCustomer{QStringLiteral("120.01.0042"), QStringLiteral("ŞAHİN OTO")};
        });
        handler->setMailTransportFactory([this] { return std::make_unique<RecordingTransport>(mails, mailAccepted); });
    }

    QString logPath() const { return m_dir.filePath(QStringLiteral("Bayi.log")); }
    QString folder() const { return m_dir.path(); }

    QByteArray logBytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Raises the error from a button's mouse handler, delivered as
    // BayiApplication::notify delivers every event.
    void raiseFromClick(const std::function<void()>& raise)
    {
        ThrowingButton button;
        button.onPress = raise;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        diagnostics::deliverGuarded(handler.get(), &button, [&] { return qApp->notify(&button, &press); });
    }

    // Raises the error from a slot on a timer's timeout.
    void raiseFromTimer(const std::function<void()>& raise)
    {
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, raise);
        timer.start(3600000);
        QTimerEvent tick(timer.timerId());
        diagnostics::deliverGuarded(handler.get(), &timer, [&] { return qApp->notify(&timer, &tick); });
    }

    QTemporaryDir m_dir;
    ScriptedDialogs dialogs;
    shell::AppContext context{dialogs};
    QWidget mainWindow;
    QDateTime now{QDate(2026, 12, 31), QTime(14, 5, 9)};
    int reconnects = 0;
    bool reconnectThrows = false;
    int waitWindowClosed = 0;
    std::vector<RecordingTransport::Call> mails;
    bool mailAccepted = true;
    std::unique_ptr<ErrorHandler> handler;
};

}  // namespace

TEST(HataKontrol, KnowsTheLostConnectionTexts)
{
    const struct {
        const char* text;
        bool lost;
    } cases[] = {
        {"Parametre nesnesi hatalı tanımlanmış.", true},
        {"qryListe: cannot perform this operation on a closed dataset", true},
        {"[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.", true},
        {"[Microsoft][ODBC SQL Server Driver][DBNETLIB]ConnectionRead (recv()).", true},
        {"Bağlantı başarısız oldu", true},
        {"Socket Error # 10053 Software caused connection abort.", true},
        {"Socket Error # 10054 Connection reset by peer.", true},
        {"[FreeTDS][SQL Server]Write to the server failed", true},
        // The old texts are matched as written.
        {"socket error # 10054", false},
        {"CANNOT PERFORM THIS OPERATION ON A CLOSED DATASET", false},
        {"Stok kartı bulunamadı", false},
        {"Arithmetic overflow error converting numeric to data type numeric.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(diagnostics::HataKontrol(QString::fromUtf8(c.text)), c.lost) << c.text;

    // The data layer's own marking counts whatever the text says.
    diagnostics::CaughtError marked{QStringLiteral("db::Error"), QStringLiteral("kopuk"), true};
    EXPECT_TRUE(diagnostics::HataKontrol(marked));
}

TEST(CaughtError, NamesTheErrorClassAndKeepsTheMessage)
{
    const auto of = [](auto error) { return diagnostics::describe(std::make_exception_ptr(error)); };
    const auto lost = of(db::Error(QStringLiteral("bağlantı koptu"), db::Error::Kind::ConnectionLost));
    EXPECT_EQ(lost.className, QStringLiteral("db::Error"));
    EXPECT_EQ(lost.message, QStringLiteral("bağlantı koptu"));
    EXPECT_TRUE(lost.connectionLost);

    const auto settings = of(shell::SettingsError(QStringLiteral("Port değeri çözülemedi.")));
    EXPECT_EQ(settings.className, QStringLiteral("shell::SettingsError"));
    EXPECT_EQ(settings.message, QStringLiteral("Port değeri çözülemedi."));

    const auto plain = of(std::out_of_range("dizin aşıldı"));
    EXPECT_EQ(plain.className, QStringLiteral("std::out_of_range"));
    EXPECT_EQ(plain.message, QStringLiteral("dizin aşıldı"));
    EXPECT_FALSE(plain.connectionLost);

    const auto odd = of(42);
    EXPECT_FALSE(odd.className.isEmpty());
    EXPECT_FALSE(odd.message.isEmpty());
}

TEST_F(ErrorHandlerTest, LostConnectionFromAnEventHandlerReconnectsSilently)
{
    const std::vector<std::function<void()>> errors = {
        [] { throw db::Error(QStringLiteral("Sunucu ile iletişim kesildi"), db::Error::Kind::ConnectionLost); },
        [] { throw db::Error(QStringLiteral("Socket Error # 10054 Connection reset by peer.")); },
        [] { throw std::runtime_error("[DBNETLIB][ConnectionRead (recv()).]General network error."); },
    };
    for (const auto& raise : errors)
        raiseFromClick(raise);
    raiseFromTimer(errors.front());

    EXPECT_EQ(reconnects, 4);
    EXPECT_EQ(waitWindowClosed, 4);
    EXPECT_TRUE(dialogs.executed().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_TRUE(context.GirisYapildi);
}

TEST_F(ErrorHandlerTest, OtherErrorFromATimerSlotIsLoggedAndShown)
{
    dialogs.answerExec(clicking({"btnDevam"}, [](QDialog& window) {
        EXPECT_EQ(window.objectName(), QStringLiteral("frmHata"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Hata"));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
        EXPECT_EQ(box(window, "edtZAMAN"), QStringLiteral("31.12.2026 14:05:09"));
        EXPECT_EQ(box(window, "edtBASLIK"), QStringLiteral("Bayi - Sipariş"));
        EXPECT_EQ(box(window, "edtSINIF"), QStringLiteral("std::runtime_error"));
        EXPECT_EQ(box(window, "edtGONDEREN"), QStringLiteral("QTimer"));
        EXPECT_EQ(box(window, "edtVersiyon"), shell::programVersion());
        QPlainTextEdit* memo = child<QPlainTextEdit>(window, "memHATA");
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->toPlainText(),
                  QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \nStok kartı bulunamadı"));
        EXPECT_TRUE(memo->isReadOnly());
        for (const char* name : {"edtZAMAN", "edtBASLIK", "edtSINIF", "edtGONDEREN", "edtVersiyon"})
            EXPECT_TRUE(child<QLineEdit>(window, name)->isReadOnly()) << name;

        const std::pair<const char*, const char*> labels[] = {
            {"lblZAMAN", "Oluşum Zamanı"},     {"lblBASLIK", "Başlık"},
            {"lblSINIF", "Sınıf Adı"},         {"lblGONDEREN", "Hatayı Gönderen"},
            {"lblVersiyon", "Program Versiyonu"}, {"lblHATA", "Hata açıklaması"},
        };
        for (const auto& [name, text] : labels)
            EXPECT_EQ(child<QLabel>(window, name)->text(), QString::fromUtf8(text)) << name;
        const std::pair<const char*, const char*> buttons[] = {
            {"btnHataGonder", "Hata Gönder"}, {"btnKaydet", "Kaydet"}, {"btnDevam", "Devam"}, {"btnCikis", "Çıkış"}};
        for (const auto& [name, text] : buttons)
            EXPECT_EQ(child<QPushButton>(window, name)->text(), QString::fromUtf8(text)) << name;
    }));

    raiseFromTimer([] { throw std::runtime_error("Stok kartı bulunamadı"); });

    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmHata")});
    EXPECT_EQ(reconnects, 0);
    EXPECT_EQ(waitWindowClosed, 1);
    EXPECT_EQ(logBytes(), shell::toCodePage1254(QStringLiteral(
                              "31.12.2026 14:05:09 : frmListeMain :  : std::runtime_error : Stok kartı bulunamadı\r\n")));
    EXPECT_TRUE(context.GirisYapildi);
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(ErrorHandlerTest, TwoErrorsGiveTwoLinesOldestFirst)
{
    dialogs.answerExec(TfrmHata::Devam).answerExec(TfrmHata::Devam);
    raiseFromClick([] { throw db::Error(QStringLiteral("Kayıt kilitli")); });
    now = now.addSecs(1);
    raiseFromTimer([] { throw std::logic_error("ikinci"); });

    EXPECT_EQ(logBytes(), shell::toCodePage1254(QStringLiteral(
                              "31.12.2026 14:05:09 : frmListeMain :  : db::Error : Kayıt kilitli\r\n"
                              "31.12.2026 14:05:10 : frmListeMain :  : std::logic_error : ikinci\r\n")));
}

TEST_F(ErrorHandlerTest, CikisEndsTheRunWithoutTheLoggedInFlag)
{
    dialogs.answerExec(clicking({"btnCikis"}));
    raiseFromClick([] { throw std::runtime_error("x"); });
    EXPECT_FALSE(context.GirisYapildi);
    EXPECT_FALSE(mainWindow.isVisible());
}

TEST_F(ErrorHandlerTest, KaydetWritesTheReportWhereTheUserSays)
{
    const QString chosen = m_dir.filePath(QStringLiteral("rapor"));
    QStringList shownReport;
    int result = -1;
    dialogs.answerSaveFile(QString());  // first cancelled: the window stays
    dialogs.answerSaveFile(chosen);
    dialogs.answerExec([&](QDialog& window) {
        window.setResult(-1);
        click(window, "btnKaydet");
        EXPECT_EQ(window.result(), -1) << "a cancelled save keeps the window open";
        click(window, "btnKaydet");
        shownReport = static_cast<TfrmHata&>(window).report();
        result = window.result();
        return result;
    });
    raiseFromClick([] { throw db::Error(QStringLiteral("Kayıt kilitli")); });

    EXPECT_EQ(result, TfrmHata::Kaydedildi);
    ASSERT_EQ(dialogs.filePrompts().size(), 2u);
    const auto& prompt = dialogs.filePrompts().front();
    EXPECT_TRUE(prompt.save);
    EXPECT_EQ(prompt.suggestedName, QStringLiteral("Hata.html"));
    EXPECT_EQ(prompt.filter, QStringLiteral("*.html (*.html)"));

    // Written under the name the prompt answered (and asked about
    // overwriting), nothing added to it afterwards.
    EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".html")));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = shell::fromCodePage1254(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 40);  // 39 lines and the end of the last
    EXPECT_EQ(lines.mid(0, 39), shownReport);
    EXPECT_EQ(lines[4], QStringLiteral("<H4>Örnek Yazılım"));
    EXPECT_EQ(lines[10], QStringLiteral("<TD Style=\"Color: Navy;\"><b>DOVANEL Bayi Sipariş Programı<b>"));
    EXPECT_EQ(lines[14], QStringLiteral("<TD Style=\"Color: Navy;\"><b>120.01.0042 - ŞAHİN OTO<b>"));
    EXPECT_EQ(lines[21], QStringLiteral("<TD Style=\"Color: Navy;\"><B>31.12.2026 14:05:09"));
    EXPECT_EQ(lines[24], QStringLiteral("Bayi - Sipariş"));
    EXPECT_EQ(lines[27], QStringLiteral("db::Error"));
    EXPECT_EQ(lines[30], QStringLiteral("QPushButton"));
    EXPECT_EQ(lines[33], QStringLiteral("DİKKAT! Hata Algılandı!<br>Tespit Edilen hata türü : <br>Kayıt kilitli"));
}

TEST_F(ErrorHandlerTest, HataGonderMailsTheReportToSupport)
{
    QStringList shownReport;
    dialogs.answerExec([&](QDialog& window) {
        shownReport = static_cast<TfrmHata&>(window).report();
        click(window, "btnHataGonder");
        return window.result();
    });
    raiseFromClick([] { throw std::runtime_error("Sepet okunamadı"); });

    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails.front();
    EXPECT_EQ(mail.account.server, QStringLiteral("smtp.ornek.com.tr"));
    EXPECT_EQ(mail.account.port, 587);
    EXPECT_EQ(mail.account.userName, QStringLiteral("hata@ornek.com.tr"));
    EXPECT_EQ(mail.account.password, context.properties->DecodedEmailPass());
    EXPECT_FALSE(mail.account.password.isEmpty());
    EXPECT_EQ(mail.recipients, QStringList{QStringLiteral("destek@ornek.com.tr")});
    EXPECT_TRUE(mail.message.contains("From: \"DOVANEL - Bayi\" <hata@ornek.com.tr>\r\n"));
    EXPECT_TRUE(mail.message.contains("Subject: =?iso-8859-9?Q?Hata_Kayd=FD?=\r\n"));
    EXPECT_TRUE(mail.message.contains("<TD><b>Hata a=E7=FDklamas=FD<TD>\r\n"));
    EXPECT_FALSE(mail.message.contains(mail.account.password.toUtf8()));
    EXPECT_EQ(shownReport.size(), 39);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Hata başarıyla gönderildi"));
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Positive);
    // The password is in neither the log nor anything shown.
    EXPECT_FALSE(logBytes().contains(mail.account.password.toUtf8()));
}

TEST_F(ErrorHandlerTest, FailedMailKeepsTheWindowOpen)
{
    mailAccepted = false;
    int afterSend = -1;
    dialogs.answerExec([&](QDialog& window) {
        window.setResult(-1);
        click(window, "btnHataGonder");
        afterSend = window.result();
        click(window, "btnDevam");
        return window.result();
    });
    raiseFromClick([] { throw std::runtime_error("Sepet okunamadı"); });

    EXPECT_EQ(mails.size(), 1u);
    EXPECT_EQ(afterSend, -1);  // not closed by the failed send
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Hata gönderilemedi"));
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Attention);
}

TEST_F(ErrorHandlerTest, WithoutAMailServerNothingIsSentAndTheUserIsTold)
{
    context.properties = std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath("bos.ini")));
    dialogs.answerExec(clicking({"btnHataGonder", "btnDevam"}));
    raiseFromClick([] { throw std::runtime_error("x"); });
    EXPECT_TRUE(mails.empty());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Hata gönderilemedi")});
}

TEST_F(ErrorHandlerTest, UnwritableLogStillShowsTheWindow)
{
    handler = std::make_unique<ErrorHandler>(context, folder());  // a folder is no file
    dialogs.answerExec(TfrmHata::Devam);
    raiseFromClick([] { throw std::runtime_error("x"); });
    EXPECT_EQ(dialogs.executed().size(), 1);
}

TEST_F(ErrorHandlerTest, ErrorsWhileTheWindowIsUpAreLoggedButNotStacked)
{
    dialogs.answerExec([&](QDialog&) {
        now = now.addSecs(60);
        raiseFromTimer([] { throw std::runtime_error("zamanlayıcı"); });
        return int(TfrmHata::Devam);
    });
    raiseFromClick([] { throw std::runtime_error("ilk"); });

    EXPECT_EQ(dialogs.executed().size(), 1);
    EXPECT_EQ(logBytes().count("\r\n"), 2);
    EXPECT_TRUE(logBytes().contains("14:06:09 : frmListeMain :  : std::runtime_error : zamanlay\xFD" "c\xFD\r\n"));
}

TEST_F(ErrorHandlerTest, AReconnectThatThrowsIsShownAsTheError)
{
    reconnectThrows = true;
    QString shownClass;
    dialogs.answerExec(clicking({"btnDevam"}, [&](QDialog& window) { shownClass = box(window, "edtSINIF"); }));
    raiseFromClick([] { throw db::Error(QStringLiteral("x"), db::Error::Kind::ConnectionLost); });

    EXPECT_EQ(reconnects, 1);
    EXPECT_EQ(shownClass, QStringLiteral("db::Error"));
    EXPECT_TRUE(logBytes().endsWith(" : db::Error : Sunucu yan\xFDt vermiyor\r\n"));
}

TEST_F(ErrorHandlerTest, ErrorsOfWorkerThreadsAreLeftToThem)
{
    bool threw = false;
    std::thread worker([&] {
        try {
            diagnostics::deliverGuarded(handler.get(), nullptr, []() -> bool { throw std::runtime_error("afiş"); });
        } catch (const std::runtime_error&) {
            threw = true;
        }
    });
    worker.join();
    EXPECT_TRUE(threw);
    EXPECT_FALSE(QFile::exists(logPath()));
}
