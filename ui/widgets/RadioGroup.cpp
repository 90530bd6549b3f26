#include "ui/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

namespace fermisim {

namespace {

// Space between the box's sides and the radio buttons, px.
constexpr int ItemMargin = 6;

} // namespace

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this))
{
    connect(buttons_, &QButtonGroup::idToggled, this, &RadioGroup::ItemToggled);
}

QStringList RadioGroup::Items() const
{
    QStringList texts;
    for (const QRadioButton* item : items_)
        texts.append(item->text());
    return texts;
}

void RadioGroup::SetItems(const QStringList& items)
{
    const int keptIndex = ClampRadioIndex(selectedIndex_, static_cast<int>(items.size()));
    const QSignalBlocker blocker(buttons_);
    for (QRadioButton* item : items_)
        delete item;
    items_.clear();
    for (const QString& text : items) {
        auto* item = new QRadioButton(text, this);
        buttons_->addButton(item, static_cast<int>(items_.size()));
        items_.push_back(item);
        item->show();
    }
    const bool changed = keptIndex != selectedIndex_;
    selectedIndex_ = keptIndex;
    if (selectedIndex_ >= 0)
        items_[selectedIndex_]->setChecked(true);
    ArrangeItems();
    if (changed)
        emit SelectionChanged();
}

int RadioGroup::SelectedIndex() const
{
    return selectedIndex_;
}

void RadioGroup::Select(int index)
{
    index = ClampRadioIndex(index, static_cast<int>(items_.size()));
    if (index == selectedIndex_)
        return;
    if (index >= 0) {
        items_[index]->setChecked(true); // ItemToggled records it and emits SelectionChanged
        return;
    }
    // An exclusive group never unchecks its last checked button by itself.
    buttons_->setExclusive(false);
    items_[selectedIndex_]->setChecked(false);
    buttons_->setExclusive(true);
    selectedIndex_ = -1;
    emit SelectionChanged();
}

QRadioButton* RadioGroup::ItemButton(int index) const
{
    return items_.at(index);
}

void RadioGroup::ItemToggled(int index, bool checked)
{
    if (!checked || index == selectedIndex_)
        return;
    selectedIndex_ = index;
    emit SelectionChanged();
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ArrangeItems();
}

// The items share the box below its caption in equal rows, one button centred in each.
void RadioGroup::ArrangeItems()
{
    if (items_.empty())
        return;
    const QRect area = rect().adjusted(ItemMargin, fontMetrics().height(), -ItemMargin, -ItemMargin / 2);
    const int count = static_cast<int>(items_.size());
    for (int k = 0; k < count; ++k) {
        const int top = area.top() + area.height() * k / count;
        const int bottom = area.top() + area.height() * (k + 1) / count;
        const int height = items_[k]->sizeHint().height();
        items_[k]->setGeometry(area.left(), (top + bottom - height) / 2, area.width(), height);
    }
}

} // namespace fermisim
