#pragma once
// A group box of radio-button items with one selected index, -1 for none. SelectionChanged
// is emitted whenever the selection changes, whether the user or the program changes it;
// selecting the item that is already selected emits nothing.

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace fermisim {

// Radio-group index rule: below -1 becomes -1 (no selection), above the last item the last item.
constexpr int ClampRadioIndex(int index, int itemCount)
{
    return index < -1 ? -1 : (index > itemCount - 1 ? itemCount - 1 : index);
}

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
    Q_PROPERTY(int selectedIndex READ SelectedIndex WRITE Select)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList Items() const;
    // Replaces the items; the selection is kept as far as the new items reach.
    void SetItems(const QStringList& items);

    int SelectedIndex() const;
    // Selects item index, clamped to -1 .. last item; -1 clears the selection.
    void Select(int index);

    // The radio button of one item, for tests and keyboard focus.
    QRadioButton* ItemButton(int index) const;

signals:
    void SelectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ItemToggled(int index, bool checked);
    void ArrangeItems();

    QButtonGroup* buttons_;
    std::vector<QRadioButton*> items_;
    int selectedIndex_ = -1;
};

} // namespace fermisim
