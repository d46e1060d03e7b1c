/*
 * Sets up the category master screen by giving its base class a declaration, captions, three
 * fields and a help page; it adds no reading, saving or deleting of its own.
 */
#include "masters/items/screens/frmcategory.h"

#include "core/ui/prodwidgets.h"
#include "masters/items/inventorymasters.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace velto {

// The base class helpers create the boxes, and the pointers they return are kept in public members
// so that other code can reach the fields.
frmCategory::frmCategory(QWidget* parent) : MasterScreen(QStringLiteral("frmCategory"), QStringLiteral("mnuCategory"), parent)
{
    setDeclaration(items::categoryDeclaration());
    setCaptions(QStringLiteral("MASTER - Inventory - Category"), QStringLiteral("Category Details"),
                QStringLiteral("List of Available Categories :"));
    txtCategoryCode = addIdBox(QStringLiteral("txtCategoryCode"), QStringLiteral("Category Code"));
    txtCategoryName = addNameBox(QStringLiteral("txtCategoryName"), QStringLiteral("Category Name"), 40);
    keepFiguresInView(txtCategoryName, 24);  // a name of 24 characters shows whole, even in a small window
    txtCategoryDesc = addDescription(QStringLiteral("CategoryDesc"), QStringLiteral("txtCategoryDesc"),
                                     QStringLiteral("* Category Description  (Type  some sample items under this Category)"),
                                     255, Stored::BlankForEmpty);
    setHelpPage(QStringLiteral("MasInvcat.htm"));
}

} // namespace velto
