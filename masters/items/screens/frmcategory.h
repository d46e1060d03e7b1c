#pragma once
// The item categories. Codes 1 to 8 are built in (other screens rely on them) and
// can be neither modified nor deleted; a category that items or purchase lines
// use stays.
#include "core/ui/masterscreen.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace velto {

class frmCategory : public MasterScreen {
    Q_OBJECT
public:
    explicit frmCategory(QWidget* parent = nullptr);
    QLineEdit* txtCategoryCode = nullptr;
    QLineEdit* txtCategoryName = nullptr;
    QPlainTextEdit* txtCategoryDesc = nullptr;
};

} // namespace velto
