/*
 * Builds the run-time errors: RuntimeError holds a number and a description, and an empty
 * description is replaced by defaultDescription's fixed wording for that number. raiseError builds
 * one and throws it, so a caller may pass just a number to get the standard text.
 */
#include "platform/errors.h"

#include <utility>

namespace platform {

// RuntimeError(6) gets "Overflow"; a description that is not empty is kept as given.
RuntimeError::RuntimeError(int number, std::string description)
    : number_(number), description_(description.empty() ? defaultDescription(number) : std::move(description)) {}

std::string defaultDescription(int number) {
    switch (number) {
    case errInvalidArgument: return "Invalid procedure call or argument";
    case errOverflow: return "Overflow";
    case errSubscript: return "Subscript out of range";
    case errDivisionByZero: return "Division by zero";
    case errTypeMismatch: return "Type mismatch";
    case errFileNotFound: return "File not found";
    case errInputPastEnd: return "Input past end of file";
    case errBadRecordNumber: return "Bad record number";
    case errPathFileAccess: return "Path/File access error";
    case errInvalidPropertyValue: return "Invalid property value";
    case errNotInList: return "'Text' property is read-only";
    case errEntryPointNotFound: return "Specified DLL function not found";
    // Any number not listed, such as 51, gets this generic wording.
    default: return "Application-defined or object-defined error";
    }
}

void raiseError(int number, std::string description) {
    throw RuntimeError(number, std::move(description));
}

}  // namespace platform
