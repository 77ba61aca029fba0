#pragma once

#include <string>
#include <vector>

#include "kit/findings.h"

/// One finding per defect when both engines analysed a source. Two findings are the same
/// defect when they lie in the same file on the same line and their checks share a class of
/// the table of equivalent checks below; the merged finding keeps cppcheck's number, check
/// id, severity and message, names clang's check beside it, and carries clang's path (or
/// cppcheck's notes when clang gave none).
///
/// | class | cppcheck | clang static analyzer |
/// |---|---|---|
/// | null dereference | nullPointer, nullPointerRedundantCheck, nullPointerArithmetic, nullPointerDefaultArg | core.NullDereference, core.NonNullParamChecker |
/// | memory leak | memleak, memleakOnRealloc, leakReturnValNotUsed, leakNoVarFunctionCall | unix.Malloc, cplusplus.NewDeleteLeaks |
/// | uninitialised read | uninitvar, uninitdata, uninitStructMember | core.uninitialized.Assign, core.uninitialized.Branch, core.uninitialized.UndefReturn, core.uninitialized.ArraySubscript, core.CallAndMessage, core.UndefinedBinaryOperatorResult |
/// | division by zero | zerodiv, zerodivcond | core.DivideZero |
/// | out of bounds | arrayIndexOutOfBounds, arrayIndexOutOfBoundsCond, bufferAccessOutOfBounds, pointerOutOfBounds, negativeIndex | alpha.security.ArrayBound, alpha.security.ArrayBoundV2, alpha.unix.cstring.OutOfBounds |
/// | use after free, double free | deallocuse, doubleFree, deallocret | unix.Malloc, cplusplus.NewDelete |
/// | mismatched deallocation | mismatchAllocDealloc | unix.MismatchedDeallocator |
/// | stack address escape | autoVariables, returnDanglingLifetime, danglingLifetime | core.StackAddressEscape |
/// | dead store | unreadVariable, redundantAssignment | deadcode.DeadStores |

/// One row of the table of equivalent checks; each list ends with a null pointer.
struct EquivalentChecks {
    const char* defectClass;
    const char* const* cppcheckIds;
    const char* const* clangCheckers;
};

extern const EquivalentChecks g_equivalentChecks[];
extern const int g_equivalentCheckCount;

/// True when cppcheck's `cppcheckId` and clang's `clangChecker` share a class of the table.
bool SameDefectClass(const std::string& cppcheckId, const std::string& clangChecker);

/// The findings of both engines on one source as one list in line order: each pair that is
/// the same defect becomes one finding naming both engines (a clang finding pairs with at
/// most one cppcheck finding, the first on its line); every other finding names its own
/// engine.
std::vector<Finding> MergeEngineFindings(const std::vector<Finding>& cppcheckFindings,
                                         const std::vector<Finding>& clangFindings);
