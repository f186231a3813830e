#pragma once

#include "platform/db/RowSet.h"

#include <QDialog>

#include <optional>

namespace grid {
class EditGrid;
class EditNavigator;
class EditRecord;
}  // namespace grid
namespace shell {
struct AppContext;
}

namespace catalogue {

// "Tamamlayıcı Grup Stok Tanımlama": the complementary groups on the left
// (grdTamamlayici) and the member stock codes of the current group on the
// right (grdTamamlayiciDetay), each edited in place with a new-item row and a
// navigator; rows are written one by one as they are posted.
//
//  - A group needs a name; a nameless one is not posted (no message).
//  - Deleting a group deletes its members with it, in one transaction.
//  - A member needs the current group (else "Tamamlayıcı Grubunu
//    tanımlamalısınız...") and a stock code with a stock card; a code
//    without one is not posted (no message).
//  - A member's name comes from its stock card; a member whose card was
//    deleted shows an empty name.
//  - The ellipsis buttons open the group look-up (the grid moves to the
//    chosen group) and the stock look-up (the code goes into the row).
class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTamamlayici(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmTamamlayici() override;

    // Opens the groups, the current group's members and their names; called
    // before the window shows.
    void FormShow();

    grid::EditGrid* gruplar() const { return m_gruplar; }
    grid::EditGrid* uyeler() const { return m_uyeler; }
    // The current group's id; none on the new-item row, on a group not yet
    // posted, or without groups.
    std::optional<int> seciliGrup() const;
    // The member name shown for a stock code.
    QString stokAdi(const QString& stokKodu) const;

private:
    // Loads the groups; the current row goes to the group with the id, else
    // stays at its position.
    void gruplariAc(std::optional<int> konum = std::nullopt);
    // Loads the current group's members and their names; the current row
    // goes to the member with the stock code, else stays at its position.
    void uyeleriAc(const QString& konum = QString());

    bool grupKaydet(const grid::EditRecord& kayit, bool yeni);
    void grupKaydedildi(const grid::EditRecord& kayit, bool yeni);
    bool grupSil(const grid::EditRecord& kayit);
    void grupAra();
    bool uyeEklenebilir();
    bool uyeKaydet(const grid::EditRecord& kayit, bool yeni);
    bool uyeSil(const grid::EditRecord& kayit);
    void stokAra(int kayit);

    shell::AppContext& m_ctx;
    grid::EditGrid* m_gruplar = nullptr;
    grid::EditGrid* m_uyeler = nullptr;
    grid::EditNavigator* m_grupNav = nullptr;
    grid::EditNavigator* m_uyeNav = nullptr;
    db::RowSet m_adlar;  // the names query
    bool m_gruplarYukleniyor = false;
};

}  // namespace catalogue
