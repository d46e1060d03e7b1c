#pragma once
// The heading the challan and the invoice prints share: the firm with its tax numbers,
// and the customer with its address, vendor code and tax numbers.
namespace velto::test {

template <class Print>
void fillPrintHeading(Print& p)
{
    p.printHead = "VELTO FORGINGS\r\nPlot 4, Phase II\r\nX\r\nPune 411 018";
    p.ourTin = "TIN-9";
    p.ourKst = "KST-9";
    p.ourCst = "CST-9";
    p.custName = "Acme Forge";
    p.custAddr = "Plot 4\r\nPeenya\r\nBangalore\r\n-";
    p.vendorCode = "V77";
    p.partyTin = "VAT-1";
    p.partyKst = "K-1";
    p.partyCst = "CST-1";
}

} // namespace velto::test
