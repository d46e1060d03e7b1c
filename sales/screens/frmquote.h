#pragma once
// frmQuote: the quotations the firm sends its customers, for manufacturing or for
// labour work (Sales > Quotation). An offer screen (offerscreen.h) over Quote and
// QuoteSub, printed on the quotation template.
#include "documents/screens/offerscreen.h"

namespace velto {

class frmQuote : public OfferScreen {
    Q_OBJECT
public:
    explicit frmQuote(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmQuote"); }
};

} // namespace velto
