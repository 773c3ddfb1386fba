// Native peers of the list controls: combo box and list box.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "toolkit/controls/combobox.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/core/strings.h"
#include "toolkit/qt/nativepeer.h"
#include "toolkit/qt/standardpeers.h"

namespace kv {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Copies the item strings, in order, into a list used both to compare with and to fill the Qt
// widgets.
QStringList TextsOf(const TStrings* items) {
  QStringList texts;
  for (int i = 0; i < items->Count(); ++i) texts << Text(items->Strings(i));
  return texts;
}

class TComboBoxPeer : public TNativePeer {
public:
  TComboBoxPeer(TComboBox* combo, QWidget* parent) : TNativePeer(combo, new QComboBox(parent)), FCombo(combo) {
    auto* widget = static_cast<QComboBox*>(Widget());
    // NoInsert stops Enter in the editable line from adding the typed text as a new item, so the
    // item list stays the model's.
    widget->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only when the user chooses an item, not for setCurrentIndex in Sync.
    QObject::connect(widget, &QComboBox::activated, [this](int index) {
      FromUser([this, index] { FCombo->SelectItem(index); });
    });
    SyncNow();
    ForwardKeys(widget);
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QComboBox*>(Widget());
    bool editable = !FCombo->IsListOnly();
    // Editability is switched only when it changes, because setEditable(true) makes QComboBox
    // create a line edit, which then needs its own textEdited connection and key forwarding.
    if (widget->isEditable() != editable) {
      widget->setEditable(editable);
      if (editable) {
        QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
          FromUser([this, text] {
            FCombo->SetText(text.toStdString());
            FCombo->SetModified(true);
          });
        });
        ForwardKeys(widget->lineEdit());
      }
    }
    QStringList texts = TextsOf(FCombo->Items());
    QStringList shown;
    for (int i = 0; i < widget->count(); ++i) shown << widget->itemText(i);
    // The items are rebuilt only when the texts differ, since clear() also resets the current
    // index and the edit text.
    if (shown != texts) {
      widget->clear();
      widget->addItems(texts);
    }
    widget->setMaxVisibleItems(FCombo->DropDownCount());
    // An ItemIndex of -1 leaves no item current.
    widget->setCurrentIndex(FCombo->ItemIndex());
    // The edit text is set after the index, because setCurrentIndex replaces the line's text with
    // the item's; the model's text is the one kept.
    if (editable && widget->currentText() != Text(FCombo->Text())) widget->setEditText(Text(FCombo->Text()));
  }

private:
  TComboBox* FCombo;
};

class TListBoxPeer : public TNativePeer {
public:
  TListBoxPeer(TListBox* list, QWidget* parent) : TNativePeer(list, new QListWidget(parent)), FList(list) {
    auto* widget = static_cast<QListWidget*>(Widget());
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    // A selection by key or click raises OnClick once; a click on the item
    // already selected raises it too.
    QObject::connect(widget, &QListWidget::currentRowChanged, [this](int row) {
      // A row of -1 means no current row, which is not a selection by the user.
      if (row < 0) return;
      // Remembers the row so that the itemClicked that follows on the same item can be skipped,
      // and one click raises OnClick once.
      FChangedRow = row;
      FromUser([this, row] { FList->SelectItem(row); });
    });
    QObject::connect(widget, &QListWidget::itemClicked, [this, widget](QListWidgetItem* item) {
      int row = widget->row(item);
      // The remembered row is cleared in every case. Clicking row 2 while row 0 is current emits
      // currentRowChanged(2) and then itemClicked on row 2, which matches and is dropped; clicking
      // row 0 again emits only itemClicked, which goes through.
      if (std::exchange(FChangedRow, -1) == row) return;
      FromUser([this, row] { FList->SelectItem(row); });
    });
    ForwardMouse(widget->viewport());
    ForwardKeys(widget);
    SyncNow();
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QListWidget*>(Widget());
    QStringList texts = TextsOf(FList->Items());
    bool same = widget->count() == texts.size();
    // Compares the count first, then each text, and stops at the first difference.
    for (int i = 0; same && i < texts.size(); ++i) same = widget->item(i)->text() == texts[i];
    if (!same) {
      widget->clear();
      widget->addItems(texts);
    }
    widget->setCurrentRow(FList->ItemIndex());
    // With no item index the selection is cleared as well as the current row, so no item shows as
    // selected.
    if (FList->ItemIndex() < 0) widget->clearSelection();
    widget->setFrameShape(FList->BorderStyle() == TBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  }

private:
  TListBox* FList;
  // The row of the last currentRowChanged not yet matched by a click; -1 when there is none.
  int FChangedRow = -1;
};

}  // namespace

void RegisterListPeers() {
  RegisterPeerFactory(TComboBox::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TComboBoxPeer>(static_cast<TComboBox*>(c), parent);
  });
  RegisterPeerFactory(TListBox::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TListBoxPeer>(static_cast<TListBox*>(c), parent);
  });
}

}  // namespace kv
