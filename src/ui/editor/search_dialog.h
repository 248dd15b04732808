// The search around the design being edited: ranges picked near its values,
// the same search as `pilestab search` (the search file is made from the
// ranges and read by the search's own reader, so its rules and messages are
// those of a search file), calculated on a worker thread while a progress
// dialog can stop it, and the passing candidates offered lightest first.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "calc/design_search.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace pilestab {

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    // `design` is sound: the base of the search.
    explicit SearchDialog(const Design& design, QWidget* parent = nullptr);
    ~SearchDialog() override;

    // The search file the ranges give, as `pilestab search` reads it.
    std::string searchText() const;
    // Reads the ranges and runs the search; false when the ranges are
    // refused (the message is shown in the dialog) or the search was stopped.
    bool search();
    // The rows offered, best first; the candidate of the row picked.
    const std::vector<CandidateResult>& rows() const { return rows_; }
    std::optional<Design> chosen() const { return chosen_; }

    // The most rows offered.
    static constexpr std::uint64_t kRowsOffered = 200;

    QListWidget* diameters() const { return diameters_; }
    QCheckBox* allThicknesses() const { return allThicknesses_; }
    QSpinBox* h1From() const { return h1From_; }
    QSpinBox* h1To() const { return h1To_; }
    QSpinBox* h1Step() const { return h1Step_; }
    QCheckBox* varyColumns() const { return varyColumns_; }
    QSpinBox* columnsFrom() const { return columnsFrom_; }
    QSpinBox* columnsTo() const { return columnsTo_; }
    QDoubleSpinBox* spacing() const { return spacing_; }
    QSpinBox* honFrom() const { return honFrom_; }
    QSpinBox* honTo() const { return honTo_; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* openButton() const { return openButton_; }
    QTableWidget* table() const { return table_; }
    QLabel* status() const { return status_; }

private:
    void showRows();
    void openPicked();

    Design design_;
    std::optional<SearchSpace> space_;
    std::vector<CandidateResult> rows_;
    std::optional<Design> chosen_;

    QListWidget* diameters_ = nullptr;
    QCheckBox* allThicknesses_ = nullptr;
    QSpinBox *h1From_ = nullptr, *h1To_ = nullptr, *h1Step_ = nullptr;
    QCheckBox* varyColumns_ = nullptr;
    QSpinBox *columnsFrom_ = nullptr, *columnsTo_ = nullptr;
    QDoubleSpinBox* spacing_ = nullptr;
    QSpinBox *honFrom_ = nullptr, *honTo_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace pilestab
