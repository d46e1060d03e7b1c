#include "masters/items/screens/frmcategory.h"

#include "core/ui/prodwidgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace velto {

frmCategory::frmCategory(QWidget* parent) : MasterScreen(QStringLiteral("frmCategory"), QStringLiteral("mnuCategory"), parent)
{
    MasterDecl d;
    d.table = QStringLiteral("Category");
    d.keyColumn = QStringLiteral("CategoryCode");
    d.nameColumn = QStringLiteral("CategoryName");
    d.builtInKeys = {1, 2, 3, 4, 5, 6, 7, 8};
    d.newOnEmptyTable = false;
    d.inUse = {
        {QStringLiteral("Item"), QStringLiteral("CategoryCode"), QString(),
         QStringLiteral("This record cannot be deleted, Since this category is being used in 'Item' Screen !!!")},
        {QStringLiteral("PurchPOsub"), QStringLiteral("CategoryCode"), QString(),
         QStringLiteral("This record cannot be deleted, Since this category is being used in 'Purchase Order' Screen !!!")},
        {QStringLiteral("PurchaseSub"), QStringLiteral("CategoryCode"), QString(),
         QStringLiteral("This record cannot be deleted, Since this category is being used in 'Purchase' Screen !!!")},
    };
    d.messages.nameEmpty = QStringLiteral("Please Enter the Category Name.....");
    d.messages.nameEmptyIcon = MsgIcon::Information;
    d.messages.modifyBuiltIn = QStringLiteral("You cannot Modify this Category!!!");
    d.messages.deleteBuiltIn = QStringLiteral("You cannot Delete this Category!!!");
    setDeclaration(d);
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
