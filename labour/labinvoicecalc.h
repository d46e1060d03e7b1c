#pragma once
// The labour invoice's figures are the job-work invoice's (documents/jobinvoicecalc.h),
// which the sub-contractor's invoice shares.
#include "documents/jobinvoicecalc.h"

namespace velto {

using LabourInvoiceLine = JobInvoiceLine;
using LabourInvoiceInput = JobInvoiceInput;
using LabourInvoiceFigures = JobInvoiceFigures;

inline LabourInvoiceFigures ComputeLabourInvoiceTotal(const LabourInvoiceInput& in) { return ComputeJobInvoiceTotal(in); }

} // namespace velto
