#ifndef HMICHECK_CHECKS_H
#define HMICHECK_CHECKS_H

// Every check hmicheck makes, once: X(enumerator, name, severity, what it
// finds). The name is what --format json gives as "check"; the README's
// table lists the same rows.
#define ZT_HMICHECK_CHECKS(X)                                                                                          \
    X(FileMissing, "file-missing", Error, "a configuration, flash or form file that cannot be opened or read")         \
    X(FileMalformed, "file-malformed", Error, "an XML file that does not parse, at the mistake")               \
    X(FileGrew, "file-grew", Error, "an XML file that grew while it was read: only what it held when opened is read")  \
    X(TextTooLong, "text-too-long", Error, "compact text past what the loader reads of the file")                      \
    X(ConfigLastByte, "config-last-byte", Warning, "a compact configuration whose last byte is no blank")              \
    X(PacketMissing, "packet-missing", Error, "an image or flash packet that cannot be opened")                        \
    X(PacketUnused, "packet-unused", Warning, "a packet entry the loader does not use")                                \
    X(FileBeforeFlash, "file-before-flash", Error, "a compact <file entry before the <flash entry, or without one")    \
    X(PacketAfterFlash, "packet-after-flash", Error, "a compact packet entry after the <flash entry")                  \
    X(FlashNoPacket, "flash-no-packet", Error, "flash images without a packet to play them from")                      \
    X(FlashEmpty, "flash-empty", Warning, "a compact flash description without a widget entry")                        \
    X(FlashNotPlayed, "flash-not-played", Warning, "a flash description widget that is no CStartupFlash")              \
    X(MissingField, "missing-field", Error, "a widget entry without its name, id or class")                            \
    X(UnknownClass, "unknown-class", Error, "a class no producer is registered for")                                   \
    X(MissingParent, "missing-parent", Error, "a parent that is not defined before its use")                           \
    X(ReadingStops, "reading-stops", Warning, "where the loader stops reading an XML file: hmicheck reads on past it")  \
    X(ClassConflict, "class-conflict", Error, "a name or id defined again with another class")                         \
    X(DefinedAgain, "defined-again", Warning, "a name or id defined again with a parent")                              \
    X(IdRange, "id-range", Error, "a compact id outside 0 to 999")                                                     \
    X(IdNotRising, "id-not-rising", Error, "a compact id that does not rise and names no object")                      \
    X(IdText, "id-text", Warning, "a compact id that is not plain digits")                                             \
    X(ActiveValue, "active-value", Warning, "an active value that does not count")                                     \
    X(ActiveIgnored, "active-ignored", Warning, "active on a widget with a parent, or on no widget")                   \
    X(ActiveReplaced, "active-replaced", Warning, "a second active form that replaces the first")                      \
    X(UnclosedEntry, "unclosed-entry", Error, "a compact widget entry without its </w>")                               \
    X(PropertySkipped, "property-skipped", Warning, "a property entry without a name or a type")                       \
    X(UnknownProperty, "unknown-property", Error, "a property the class does not have")                                \
    X(ReadOnlyProperty, "read-only-property", Error, "a property without a WRITE accessor")                            \
    X(BadValue, "bad-value", Error, "a value that does not convert to its type or the property's")                     \
    X(TypeMismatch, "type-mismatch", Error, "a value of another kind than the property takes")                         \
    X(UnknownType, "unknown-type", Error, "a type name neither the variant nor the resource manager knows")            \
    X(NoImagePacket, "no-image-packet", Error, "an image or special value before any image packet")                    \
    X(ImageMissing, "image-missing", Error, "an image name or number the packet does not hold")                        \
    X(ImageNumber, "image-number", Error, "a compact image number over 200 or below 0")                                \
    X(ChildBlock, "child-block", Error, "a child-widget block beyond the object's own child widgets")                  \
    X(NestedWidget, "nested-widget", Warning, "a compact widget entry inside another, read as a child block")          \
    X(ContainerIgnored, "container-ignored", Error, "a container entry under a class that does not read it")           \
    X(MissingObject, "missing-object", Error, "a container or connection entry naming no object defined before")       \
    X(ContainerRefused, "container-refused", Error, "an object the container does not take")                           \
    X(ConnectionIncomplete, "connection-incomplete", Error, "an XML connection with fewer than four elements")         \
    X(ConnectionKind, "connection-kind", Error, "a fourth element that is no signal or channel (si or ch)")            \
    X(UnknownSignal, "unknown-signal", Error, "a signal the sender's class does not have")                             \
    X(UnknownMember, "unknown-member", Error, "a channel or signal the receiver's class does not have")                \
    X(ConnectionArguments, "connection-arguments", Error, "a member reading arguments the signal does not send")       \
    X(ConnectionRefused, "connection-refused", Error, "a connection refused otherwise (a signal to itself)")           \
    X(FieldCapacity, "field-capacity", Error, "a compact field over its capacity, which the loader cuts")              \
    X(NotRead, "not-read", Warning, "text the walk passes over: an element or '<' that begins no entry there")

#endif
