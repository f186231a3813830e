#pragma once

#include "data/ProgramUser.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

// Scripts what "Sipariş Gönder" asks a user on the demo data before the order
// is placed: the cargo question when the total is below the customer's cargo
// limit (answered yes), the branch question of multi-branch work (yes), and
// the order-information dialog, which takes the first real shipping type.
// Answers whether the cargo question was expected (the freight flag).
inline bool gonderimYanitlari(ScriptedDialogs& dialogs, const shell::AppContext& ctx, double genelToplam)
{
    const bool kargo = genelToplam < ctx.properties->KargoLimitTutar && ctx.user->KargoLimitAktif;
    if (kargo)
        dialogs.answerConfirm(true);
    if (ctx.properties->IsCokluSube)
        dialogs.answerConfirm(true);  // "Sipariş İSTANBUL MERKEZ geçilecek eminmisiniz?"
    dialogs.answerExec([](QDialog& d) {
        auto* sevk = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
        auto* tamam = d.findChild<QPushButton*>(QStringLiteral("btnTamam"));
        if (!sevk || !tamam || sevk->count() < 2) {
            ADD_FAILURE() << "shipping types not offered";
            return int(QDialog::Rejected);
        }
        sevk->setCurrentIndex(1);
        tamam->click();
        return d.result();
    });
    return kargo;
}
