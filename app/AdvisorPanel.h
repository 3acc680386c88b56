#pragma once

#include "orvane/Encode.h"
#include "orvane/PrintSize.h"
#include "orvane/Verify.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// Under the barcode: what the last encode did to the data (one notice per diagnostic, with an icon for
/// its severity and a Use button for its suggestion), a badge saying whether the symbol scans, and the
/// symbol's physical size at the chosen point size on a printer of the chosen resolution.
class AdvisorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit AdvisorPanel(QWidget* parent = nullptr);

    /// Lists the diagnostics of an encode and shows the badge; without a verification the badge hides.
    void showAdvice(const std::vector<orvane::Diagnostic>& diagnostics,
                    const std::optional<orvane::Verification>& verification);
    /// Shows the size line for a print size, with the library's size advice under it, or hides it.
    void showSize(const std::optional<orvane::PrintSize>& size);
    /// Empties the notices, the badge and the size line.
    void clearAdvice();

    /// The printer resolution chosen in the selector: 203, 300 or 600.
    int dpi() const;
    QComboBox* dpiBox() const { return dpiBox_; }
    /// What the badge says of the symbol: it reads back as the data typed (green), as other data (amber),
    /// or not at all (red).
    enum class ScanBadge { AsTyped, OtherData, Unreadable };
    QLabel* badge() const { return badge_; }
    /// The badge's verdict; meaningful while the badge shows.
    ScanBadge scanBadge() const { return scan_; }
    QLabel* sizeLine() const { return sizeLine_; }
    /// The messages listed, in order.
    QStringList notices() const;
    /// The Use buttons, in the order of the notices that have one.
    const std::vector<QPushButton*>& useButtons() const { return useButtons_; }

signals:
    /// The user took a suggestion: its data, and its symbology's name (empty: the same symbology).
    void suggestionUsed(const QString& suggested, const QString& symbology);
    /// The user picked another printer resolution.
    void dpiChanged(int dpi);

private:
    void addNotice(const orvane::Diagnostic& diagnostic);

    QLabel* badge_ = nullptr;
    ScanBadge scan_ = ScanBadge::Unreadable;
    QLabel* sizeLine_ = nullptr;
    QComboBox* dpiBox_ = nullptr;
    QWidget* noticeArea_ = nullptr;
    QVBoxLayout* noticeLayout_ = nullptr;
    std::vector<QLabel*> messages_;
    std::vector<QPushButton*> useButtons_;
};
