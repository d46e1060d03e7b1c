/*
 * Joins the schema modules of all subsystems into one list and feeds it to the registry of master
 * references. Each module is built by its own subsystem's function, so a new subsystem reaches
 * both uses through one more entry here. The list is built afresh on each call and nothing is
 * cached in this code.
 */
#include "catalog.h"

#include "core/admin/schema_core.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "masters/parties/schema_parties.h"
#include "masters/items/schema_items.h"
#include "stock/schema_stock.h"
#include "sales/schema_sales.h"
#include "purchase/schema_purchase.h"
#include "labour/schema_labour.h"
#include "subcontract/schema_subcontract.h"
#include "production/schema_production.h"
#include "accounts/schema_accounts.h"
#include "planning/schema_planning.h"
#include "excise/schema_excise.h"
#include "quality/schema_quality.h"
#include "hr/schema_hr.h"
#include "maintenance/schema_maintenance.h"
#include "views/schema_views.h"
#include "utilities/schema_utilities.h"

namespace velto {

QList<SchemaModule> allSchemaModules()
{
    return {
        startSchemaModule(),
        platformSchemaModule(),
        coreSchemaModule(),
        partiesSchemaModule(),
        itemsSchemaModule(),
        stockSchemaModule(),
        salesSchemaModule(),
        purchaseSchemaModule(),
        labourSchemaModule(),
        subcontractSchemaModule(),
        productionSchemaModule(),
        accountsSchemaModule(),
        planningSchemaModule(),
        exciseSchemaModule(),
        qualitySchemaModule(),
        hrSchemaModule(),
        maintenanceSchemaModule(),
        viewsSchemaModule(),
        utilitiesSchemaModule(),
    };
}

void installMasterReferences()
{
    // The test makes repeated calls harmless: a second caller finds the references installed and
    // returns without building the module list again.
    if (!MasterReferences::installed())
        MasterReferences::install(allSchemaModules());
}

} // namespace velto
