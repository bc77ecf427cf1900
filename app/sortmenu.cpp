// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/sortmenu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

namespace tallowby {

// Adds a submenu that is filled anew each time it opens, so its entries match the columns and the
// sort of that moment. The header's sort indicator alone decides the check mark and the next
// direction. The handlers hold the view by reference, so it must live as long as the menu can
// open.
void AddSortMenu(QMenu& menu, QTableView& view) {
    QMenu* sortBy = menu.addMenu(QCoreApplication::translate("tallowby::SortMenu", "Sort &by"));
    QObject::connect(sortBy, &QMenu::aboutToShow, sortBy, [sortBy, &view] {
        // Deletes the entries of the last opening, which the menu owns.
        sortBy->clear();
        auto* group = new QActionGroup(sortBy);
        const QHeaderView* header = view.horizontalHeader();
        QAbstractItemModel* model = view.model();
        if (!model) return;
        // In the order the columns show, which the user may have changed.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column)) continue;
            QString title = model->headerData(column, Qt::Horizontal).toString();
            // A single ampersand would mark a shortcut key: "R&D" becomes "R&&D" and shows as
            // written.
            title.replace(QLatin1Char('&'), QLatin1String("&&"));
            QAction* a = sortBy->addAction(title);
            a->setCheckable(true);
            a->setActionGroup(group);
            const bool sorted = header->sortIndicatorSection() == column;
            a->setChecked(sorted);
            QObject::connect(a, &QAction::triggered, &view, [&view, column] {
                const QHeaderView* h = view.horizontalHeader();
                const bool again = h->sortIndicatorSection() == column;
                // Another column starts ascending; the sorted one goes from ascending to
                // descending, then back.
                const Qt::SortOrder order =
                    again && h->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
                view.sortByColumn(column, order);
            });
        }
    });
}

}  // namespace tallowby
