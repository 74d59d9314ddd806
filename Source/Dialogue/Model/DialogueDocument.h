#pragma once

#include <string_view>

#include "Dialogue/Model/Dialogue.h"

namespace rollover {

// Every element of a dialogue document lives in this XML namespace.
inline constexpr std::string_view kDialogueNamespace = "DialogueSchema.xsd";

// Reads a dialogue document:
//
//     <dialogue xmlns="DialogueSchema.xsd">
//       <intro>
//         <node-group id="start">
//           <node>
//             <text>hello</text>
//             <option><text>continue</text><next>more</next></option>
//           </node>
//         </node-group>
//       </intro>
//     </dialogue>
//
// The namespace may be the default one or bound to a prefix. Missing lists come out empty,
// missing single strings absent, empty elements as empty strings; unknown elements, attributes
// and elements of other namespaces are ignored. Throws engine::DataError naming `sourceName`,
// the line and column, and what was expected, for a document that is not well-formed XML in
// UTF-8 (control characters, NULs and broken sequences included), whose
// root is not "dialogue" in the namespace, that holds a second "intro", "outro", "Finished",
// "next", "text" or "action" where one is allowed, or whose "Finished" is not an XML Schema
// boolean. A DOCTYPE is refused: documents never bring their own entities or external files.
Dialogue ReadDialogueDocument(std::string_view xml, std::string_view sourceName);

}  // namespace rollover
