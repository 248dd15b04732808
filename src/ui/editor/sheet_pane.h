// The sheet beside the editor's verdicts: the pages of the sheet in the order
// it prints them, and the page picked drawn by the page's own drawing code at
// screen scale. Each page is built as the sheet builds it: on the record as
// it stood when the cycle showed the page, with the results of its step.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/page_steps.h"
#include "core/design_record.h"
#include "core/window_id.h"
#include "ui/messages.h"
#include "ui/sheet_host.h"
#include "ui/print_service.h"
#include "ui/services.h"

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace pilestab {

class ReportWindow;

struct ShownPage {
    WindowId id{};
    int number = 0;        // its number on the sheet; 0 for a page without one
    DesignRecord record;   // as it stood just after the page's step
    PageResults results;
};

// The name of a page in the list: "(4) 杭配置図".
std::string PageListName(const ShownPage& page);

// Draws one page window through its paint routine (the layer that keeps
// texts apart included), as its own window draws it.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent);
    void setPage(ReportWindow* page);  // not owned; nullptr for none
    // The height the page grew to while it was drawn.
    std::function<void(int height)> onGrown;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReportWindow* page_ = nullptr;
};

class SheetPane : public QWidget {
    Q_OBJECT
public:
    explicit SheetPane(QWidget* parent = nullptr);
    ~SheetPane() override;

    // The pages of a new calculation: the list follows, the page picked
    // stays picked if the sheet still has it, and is drawn afresh.
    void showPages(std::vector<ShownPage> pages);
    // No calculation: the list and the page are emptied.
    void showNothing(const std::string& why);

    QListWidget* list() const { return list_; }
    PageView* view() const { return view_; }
    QPushButton* writeButton() const { return write_; }
    // The window of the page drawn, nullptr when none.
    ReportWindow* page() const;
    const std::vector<ShownPage>& pages() const { return pages_; }

signals:
    void writeSheetRequested();

private:
    void build(int row);

    NoWindowServices quiet_;

    QListWidget* list_;
    QScrollArea* scroll_;
    PageView* view_;
    QLabel* note_;
    QPushButton* write_;
    std::vector<ShownPage> pages_;
    std::unique_ptr<QDialog> window_;
    WindowId picked_ = WindowId::VrinForm21;
    std::map<WindowId, int> grownHeights_;
};

}  // namespace pilestab
