#include "support/process_state.h"

#include "driver/post_analysis.h"
#include "driver/settings.h"
#include "environment/environment_record.h"
#include "environment/products.h"
#include "options/argument_reader.h"
#include "options/option_model.h"

namespace {

/// Every option object of the catalogue: each product's option index names every option of
/// that product, and every option belongs to at least one product.
void ForgetEveryOption() {
    for (const ProductRecord* product = g_products; product->id != nullptr; ++product) {
        for (int32_t i = 0; i < product->optionIndexCount; ++i) {
            C_OptionBase* option = product->optionIndex[i].option;
            option->Forget();
            if (auto* text = dynamic_cast<C_OptionString*>(option)) text->assigned = false;
        }
    }
}

}  // namespace

void ResetProcessState() {
    ResetDriverSettings();
    ResetPostAnalysisSettings();
    g_currentProduct = -1;
    ResetEnvironmentForTests();
    ResetArgumentReader();
    ForgetEveryOption();
}
