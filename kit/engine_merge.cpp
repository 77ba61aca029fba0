#include "kit/engine_merge.h"

#include "kit/clang_engine.h"
#include "kit/engine.h"

namespace {

const char* const kNullCppcheck[] = {"nullPointer", "nullPointerRedundantCheck",
                                     "nullPointerArithmetic", "nullPointerDefaultArg", nullptr};
const char* const kNullClang[] = {"core.NullDereference", "core.NonNullParamChecker", nullptr};
const char* const kLeakCppcheck[] = {"memleak", "memleakOnRealloc", "leakReturnValNotUsed",
                                     "leakNoVarFunctionCall", nullptr};
const char* const kLeakClang[] = {"unix.Malloc", "cplusplus.NewDeleteLeaks", nullptr};
const char* const kUninitCppcheck[] = {"uninitvar", "uninitdata", "uninitStructMember", nullptr};
const char* const kUninitClang[] = {"core.uninitialized.Assign",
                                    "core.uninitialized.Branch",
                                    "core.uninitialized.UndefReturn",
                                    "core.uninitialized.ArraySubscript",
                                    "core.CallAndMessage",
                                    "core.UndefinedBinaryOperatorResult",
                                    nullptr};
const char* const kDivisionCppcheck[] = {"zerodiv", "zerodivcond", nullptr};
const char* const kDivisionClang[] = {"core.DivideZero", nullptr};
const char* const kBoundsCppcheck[] = {"arrayIndexOutOfBounds", "arrayIndexOutOfBoundsCond",
                                       "bufferAccessOutOfBounds", "pointerOutOfBounds",
                                       "negativeIndex", nullptr};
const char* const kBoundsClang[] = {"alpha.security.ArrayBound", "alpha.security.ArrayBoundV2",
                                    "alpha.unix.cstring.OutOfBounds", nullptr};
const char* const kFreedCppcheck[] = {"deallocuse", "doubleFree", "deallocret", nullptr};
const char* const kFreedClang[] = {"unix.Malloc", "cplusplus.NewDelete", nullptr};
const char* const kMismatchCppcheck[] = {"mismatchAllocDealloc", nullptr};
const char* const kMismatchClang[] = {"unix.MismatchedDeallocator", nullptr};
const char* const kStackCppcheck[] = {"autoVariables", "returnDanglingLifetime",
                                      "danglingLifetime", nullptr};
const char* const kStackClang[] = {"core.StackAddressEscape", nullptr};
const char* const kDeadCppcheck[] = {"unreadVariable", "redundantAssignment", nullptr};
const char* const kDeadClang[] = {"deadcode.DeadStores", nullptr};

// Walks the list up to its null pointer; every list passed here must end with one, or the walk
// runs past its end.
bool Lists(const char* const* names, const std::string& name) {
    for (; *names != nullptr; ++names) {
        if (name == *names) return true;
    }
    return false;
}

}  // namespace

const EquivalentChecks g_equivalentChecks[] = {
    {"null dereference", kNullCppcheck, kNullClang},
    {"memory leak", kLeakCppcheck, kLeakClang},
    {"uninitialised read", kUninitCppcheck, kUninitClang},
    {"division by zero", kDivisionCppcheck, kDivisionClang},
    {"out of bounds", kBoundsCppcheck, kBoundsClang},
    {"use after free, double free", kFreedCppcheck, kFreedClang},
    {"mismatched deallocation", kMismatchCppcheck, kMismatchClang},
    {"stack address escape", kStackCppcheck, kStackClang},
    {"dead store", kDeadCppcheck, kDeadClang},
};

// The count comes from the array's size, so adding a row to the table needs no other change.
const int g_equivalentCheckCount = sizeof(g_equivalentChecks) / sizeof(g_equivalentChecks[0]);

bool SameDefectClass(const std::string& cppcheckId, const std::string& clangChecker) {
    for (int i = 0; i < g_equivalentCheckCount; ++i) {
        if (Lists(g_equivalentChecks[i].cppcheckIds, cppcheckId) &&
            Lists(g_equivalentChecks[i].clangCheckers, clangChecker)) {
            return true;
        }
    }
    return false;
}

std::vector<Finding> MergeEngineFindings(const std::vector<Finding>& cppcheckFindings,
                                         const std::vector<Finding>& clangFindings) {
    std::vector<bool> paired(clangFindings.size(), false);
    std::vector<Finding> merged;
    for (Finding finding : cppcheckFindings) {
        finding.engine = kEngineName;
        for (size_t i = 0; i < clangFindings.size(); ++i) {
            const Finding& other = clangFindings[i];
            if (paired[i] || other.file != finding.file || other.line != finding.line ||
                !SameDefectClass(finding.checkId, other.checkId)) {
                continue;
            }
            paired[i] = true;
            finding.alsoReportedBy = {kClangName, other.number, other.checkId};
            if (!other.steps.empty()) finding.steps = other.steps;  // clang's path is fuller
            break;
        }
        merged.push_back(finding);
    }
    for (size_t i = 0; i < clangFindings.size(); ++i) {
        if (paired[i]) continue;
        merged.push_back(clangFindings[i]);
        merged.back().engine = kClangName;
    }
    // The two engines' findings were appended one engine after the other; sorting by line, then
    // column, interleaves them.
    SortByLine(merged);
    return merged;
}
