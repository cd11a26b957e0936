/*
 * Builds a statistics window from a StatisticsWindowLook: a grid over the chart, caption, size,
 * help topic, optional read-only grid and mouse hints. A timer owned by the window polls the
 * model's Follow every half second for as long as the window exists.
 */
#include "StatisticsWindow.h"

#include "DbfTableModel.h"
#include "GridOverChart.h"
#include "HintOnMouseMove.h"
#include "StatisticsChart.h"

#include <QChartView>
#include <QFrame>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace gui {

namespace {

// How often an open window looks whether another program wrote the table.
constexpr int kFollowIntervalMs = 500;

} // namespace

StatisticsWindow::StatisticsWindow(DbfTableModel& model, StatisticsChart* chart,
                                   const StatisticsWindowLook& look, QWidget* parent)
    : Tf_MotherDialog(parent), m_chart(chart),
      m_grid(NewGridOverChart(model, m_chart, Bevel(), look.gridHeight, look.chartHeight))
{
    setWindowTitle(look.caption);
    ApplySize(look);
    SetHelpTopic(look.helpTopic);
    // Without a stretch column the grid keeps its row header and stays editable.
    if (look.readOnlyStretchColumn)
        MakeGridReadOnly(*look.readOnlyStretchColumn);
    HintOnMouseMove(*this, look.caption, {m_grid->viewport(), m_chart->View()->viewport()});
    // The window owns the timer, so polling stops when the window is destroyed.
    m_follow = new QTimer(this);
    m_follow->setInterval(kFollowIntervalMs);
    connect(m_follow, &QTimer::timeout, &model, &DbfTableModel::Follow);
    m_follow->start();
}

void StatisticsWindow::ApplySize(const StatisticsWindowLook& look)
{
    SetFrame(Frame::Sizeable, true);
    resize(look.size);
}

void StatisticsWindow::MakeGridReadOnly(int stretchColumn)
{
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only this column stretches; the others keep their set widths.
    m_grid->horizontalHeader()->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
}

} // namespace gui
