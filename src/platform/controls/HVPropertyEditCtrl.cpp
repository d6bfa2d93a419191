/*
 * Connects a grid over a level's properties with the box and buttons that add and remove them. The
 * model holds the level and decides whether a new name is accepted; this widget passes on the
 * request and shows the answer. Whether the buttons can be used depends on three things: the edit
 * flag, a level being set and, for removal, a current cell. updateButtons works this out afresh
 * after each change to one of them.
 */
#include "platform/controls/HVPropertyEditCtrl.h"

#include "platform/controls/WarningLabel.h"
#include "platform/system/Prompts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorlin {

HVPropertyEditCtrl::HVPropertyEditCtrl(QWidget* parent)
    : QWidget(parent),
      m_model(new LevelPropertyModel(this)),
      m_grid(new QTableView(this)),
      m_name(new QLineEdit(this)),
      m_add(new QPushButton("Add Property", this)),
      m_remove(new QPushButton("Remove Property", this)),
      m_refusal(warningLabel("refusal", this))
{
    m_grid->setModel(m_model);
    m_grid->setObjectName("properties");
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Fixed rows cannot be dragged to another height; each is the font's height plus 8 pixels, so
    // a 16 pixel font gives rows of 24.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_name->setObjectName("propertyName");
    m_name->setPlaceholderText("New property");
    // Room for a name to be read while typed, however narrow the page.
    m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QString(10, u'n')));
    m_add->setToolTip("Add a property of the name typed beside");
    m_remove->setToolTip("Remove the property of the current column and its values");
    m_add->setObjectName("addProperty");
    m_remove->setObjectName("removeProperty");
    buildLayout();

    connect(m_add, &QPushButton::clicked, this, &HVPropertyEditCtrl::addProperty);
    connect(m_name, &QLineEdit::returnPressed, this, &HVPropertyEditCtrl::addProperty);
    connect(m_remove, &QPushButton::clicked, this, &HVPropertyEditCtrl::removeProperty);
    // This has to follow setModel, which gives the grid a new selection model; a connection made
    // earlier would listen to the wrong object.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HVPropertyEditCtrl::updateButtons);
    // A model reset drops the current cell without a currentChanged signal, so the remove button
    // would stay enabled if the reset were not watched as well.
    connect(m_model, &QAbstractItemModel::modelReset, this, &HVPropertyEditCtrl::updateButtons);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &HVPropertyEditCtrl::updateButtons);
    // The flag is false already, but the call is still needed to bring the model, the grid's edit
    // triggers, the name box and the buttons in line with it.
    setEditEnabled(false);
}

void HVPropertyEditCtrl::buildLayout()
{
    auto* commands = new QHBoxLayout;
    commands->addWidget(m_name, 1);
    commands->addWidget(m_add);
    commands->addWidget(m_remove);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(commands);
    column->addWidget(m_grid, 1);
    column->addWidget(m_refusal);
}

void HVPropertyEditCtrl::setLevel(Level* level)
{
    m_model->setLevel(level);
    // A refusal on show concerned a name tried on the level shown before.
    showRefusal({});
    updateButtons();
}

// The flag is applied in two places, the model and the grid's edit triggers, and they have to
// change together.
void HVPropertyEditCtrl::setEditEnabled(bool enabled)
{
    m_editEnabled = enabled;
    m_model->setEditable(enabled);
    m_grid->setEditTriggers(enabled ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    m_name->setEnabled(enabled);
    updateButtons();
}

QString HVPropertyEditCtrl::refusal() const
{
    return m_refusal->text();
}

void HVPropertyEditCtrl::updateButtons()
{
    const bool edit = m_editEnabled && level();
    m_add->setEnabled(edit);
    m_remove->setEnabled(edit && m_grid->currentIndex().isValid());
}

// Reached from the button and from Return in the name box. An empty string from the model means
// that the property was added; otherwise the typed name stays in the box to be corrected.
void HVPropertyEditCtrl::addProperty()
{
    if (!m_editEnabled)
        return;
    const QString refusal = m_model->addProperty(m_name->text());
    showRefusal(refusal);
    if (!refusal.isEmpty())
        return;
    m_name->clear();
    // The new property is taken to be the last column: with 4 columns after adding, column 3
    // becomes current, and Remove Property would then act on it.
    m_grid->setCurrentIndex(m_model->index(0, m_model->columnCount() - 1));
}

void HVPropertyEditCtrl::removeProperty()
{
    // Without a current cell the index is invalid and its column is -1, which the next test turns
    // away.
    const int column = m_grid->currentIndex().column();
    if (!m_editEnabled || column < 0)
        return;
    const QString name = m_model->headerData(column, Qt::Horizontal).toString();
    // The question is put only when there are prompts to ask through and the column holds values;
    // an empty column goes at once. Answering no leaves everything as it was, including a refusal
    // on show.
    if (m_prompts && m_model->hasValues(column) &&
        !m_prompts->ask(QString("Remove the property %1 and its values?").arg(name), "Confirm Delete"))
        return;
    m_model->removeProperty(column);
    showRefusal({});
}

// An empty reason hides the label as well as clearing it, so it takes no room under the grid.
void HVPropertyEditCtrl::showRefusal(const QString& reason)
{
    m_refusal->setText(reason);
    m_refusal->setVisible(!reason.isEmpty());
}

} // namespace quorlin
