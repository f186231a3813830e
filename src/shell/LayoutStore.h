#pragma once

#include <QHash>
#include <QObject>
#include <QAbstractItemModel>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QCheckBox;
class QTableView;
class QWidget;

namespace shell {

// The user's stored screen layout (the property store): column widths of the
// grids that register with it (and their visibility where asked), and the
// ticked state of the order desk's switches. It lives in the user's settings
// under the brand code: HKCU\Software\Bayi\<brand> on Windows, the user's
// configuration folder elsewhere.
//
// Values are read once (load) and written once (save). Grids may register at
// any time: stored widths are applied whenever their columns appear, also
// after the model is reset. A value whose control does not exist in this run
// is kept as it was stored.
class TLayoutStore : public QObject {
    Q_OBJECT
public:
    explicit TLayoutStore(std::unique_ptr<QSettings> settings, QObject* parent = nullptr);

    // The per-user store of a brand.
    static std::unique_ptr<QSettings> userSettings(const QString& brand);

    // The order desk's switches: "Ses", "Mesaj", "Kilitliler Gelmesin".
    static const QStringList& deskSwitchNames();

    void load();
    // Takes the current state of every registered control and writes it all.
    void save();

    // Restores the desk switches found (by name) under root and registers them.
    void restoreSwitches(QWidget& root);

    // Column widths by field name (or caption); withVisibility also keeps which
    // columns are hidden. The grid's object name is the key. Register again
    // after giving the grid another model.
    void trackGrid(QTableView* grid, bool withVisibility);
    void trackSwitch(QCheckBox* box);

    QVariant value(const QString& key) const { return m_values.value(key); }

private:
    struct Grid {
        QPointer<QTableView> view;
        bool withVisibility = false;
        QPointer<QAbstractItemModel> model;  // the model whose resets are watched
    };
    void applyGrid(const Grid& grid, int fromSection = 0);
    void captureGrid(const Grid& grid);
    void captureSwitch(QCheckBox* box);
    static QString columnKey(const QTableView& view, int section);

    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QVariant> m_values;
    std::vector<Grid> m_grids;
    std::vector<QPointer<QCheckBox>> m_switches;
};

}  // namespace shell
