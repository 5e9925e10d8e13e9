#include "shell/FileTypes.h"

namespace FileTypes {

DynArray<Ref<FileType>> pAllFileTypes;

namespace {
Ref<FileType> pText;
Ref<FileType> pUntitledType;

void Append(const Ref<FileType>& type) { pAllFileTypes.Insert(pAllFileTypes.Ubound() + 1, type); }
} // namespace

void _InitModule() { pAllFileTypes = DynArray<Ref<FileType>>(); }

Ref<FileType> Text() { return pText; }
Ref<FileType> UntitledType() { return pUntitledType; }

// Every field is set before the conversion to text registers the type: a setter withdraws a
// registration, so each type is registered once, with its final fields.
void _Initialize() {
    pText = RuntimeNewObject<FileType>();
    pText->Name("text");
    pText->Extensions("");
    pText->MacType("TEXT");
    pText->MacCreator("R*ch");
    pText->MimeType("");
    pText->Imported(true);
    pText->ConformsTo("");
    Append(pText);
    (void)Text()->ToText();

    pUntitledType = RuntimeNewObject<FileType>();
    pUntitledType->Name("");
    pUntitledType->Extensions("");
    pUntitledType->MacType("");
    pUntitledType->MacCreator("");
    pUntitledType->MimeType("");
    pUntitledType->Imported(true);
    pUntitledType->ConformsTo("");
    Append(pUntitledType);
    (void)UntitledType()->ToText();
}

} // namespace FileTypes
