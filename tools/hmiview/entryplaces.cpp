/*
 * Notes for each object the first entry that accounts for it, and passes every call on to the next
 * observer. Form widgets, child blocks and maps all go into one map keyed by the object's address,
 * while fileRead supplies the sources from which byte offsets become lines and columns. The
 * callbacks that record do so under m_lock and release it before they call m_next, so the next
 * observer never runs with it held.
 */
#include "tools/hmiview/entryplaces.h"

#include "platform/basalt/object.h"

ZT_BEGIN_NAMESPACE

CEntryPlaces::CEntryPlaces(IDescriptionObserver *next) : m_next(next) {}

// The pointer stays good after the lock is released: a std::map does not move its elements when
// others are added, and entries are neither erased nor overwritten here.
const CEntryPlaces::Place *CEntryPlaces::placeOf(const CObject *object) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const std::map<const CObject *, Place>::const_iterator found = m_places.find(object);
    return found != m_places.end() ? &found->second : NULL;
}

std::string CEntryPlaces::where(const Place &place)
{
    return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

// Called with m_lock held, because it uses m_sources; taking the lock here again would hang, as a
// std::mutex is not recursive.
CEntryPlaces::Place CEntryPlaces::placeAt(const CEntryPlace &place, const std::string &name,
                                          const std::string &className)
{
    Place made;
    made.name = name;
    made.className = className;
    made.file = CSourceFiles::displayPath(place.file);
    m_sources.position(place.file, place.offset, &made.line, &made.column);
    return made;
}

void CEntryPlaces::fileRead(const CFileRecord &file)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // The bytes the reader took: the walked text of a compact file, what
        // was read of an XML one; offsets lie within them.
        if (file.status == CFileRecord::Read)
            m_sources.read(file.path, file.length);
    }
    if (m_next != NULL)
        m_next->fileRead(file);
}

void CEntryPlaces::configurationEntry(const CConfigurationRecord &entry)
{
    if (m_next != NULL)
        m_next->configurationEntry(entry);
}

void CEntryPlaces::widgetEntry(const CWidgetRecord &entry)
{
    // Entries of other kinds, and those without an object, are passed on but leave no record.
    if (entry.kind == FormFile && entry.object != NULL) {
        std::lock_guard<std::mutex> hold(m_lock);
        // A later entry of the same name changes the object; it was made by
        // the first.
        if (m_places.count(entry.object) == 0) {
            // Map and list are filled under the same check, so an object stands in m_made once at
            // most, however many entries name it.
            m_places[entry.object] = placeAt(entry.place, entry.name, entry.className);
            m_made.push_back(entry.object);
        }
    }
    if (m_next != NULL)
        m_next->widgetEntry(entry);
}

void CEntryPlaces::widgetEntryEnd(const CEntryPlace &entry, bool closed)
{
    if (m_next != NULL)
        m_next->widgetEntryEnd(entry, closed);
}

void CEntryPlaces::propertyEntry(const CPropertyRecord &entry)
{
    // Needs no lock: m_next is set in the constructor and not changed afterwards. The next
    // observer gets the call on whichever thread makes it.
    if (m_next != NULL)
        m_next->propertyEntry(entry);
}

void CEntryPlaces::childBlock(const CChildBlockRecord &entry)
{
    if (entry.target != NULL) {
        std::lock_guard<std::mutex> hold(m_lock);
        // The owner must be recorded already, since its name begins the child's; without it the
        // child gets no place. Names nest this way: block 2 of "tabs[0]" becomes "tabs[0][2]".
        // Children do not join m_made.
        const std::map<const CObject *, Place>::const_iterator owner = m_places.find(entry.owner);
        if (m_places.count(entry.target) == 0 && owner != m_places.end()) {
            const std::string name = owner->second.name + "[" + std::to_string(entry.position) + "]";
            m_places[entry.target] = placeAt(entry.place, name, entry.target->className());
        }
    }
    if (m_next != NULL)
        m_next->childBlock(entry);
}

void CEntryPlaces::containerEntry(const CContainerRecord &entry)
{
    if (entry.kind == CContainerRecord::Map && entry.extraDone && entry.objects[0] != NULL) {
        // A map its panel's entry made is described there.
        std::lock_guard<std::mutex> hold(m_lock);
        // The first reference serves as the name and extra as the class. Like a child, the map
        // stays out of m_made.
        if (m_places.count(entry.objects[0]) == 0)
            m_places[entry.objects[0]] = placeAt(entry.place, entry.references[0], entry.extra);
    }
    if (m_next != NULL)
        m_next->containerEntry(entry);
}

void CEntryPlaces::connectionEntry(const CConnectionRecord &entry)
{
    if (m_next != NULL)
        m_next->connectionEntry(entry);
}

void CEntryPlaces::passedOver(const CPassedRecord &entry)
{
    if (m_next != NULL)
        m_next->passedOver(entry);
}

void CEntryPlaces::fieldCut(const CFieldCutRecord &field)
{
    if (m_next != NULL)
        m_next->fieldCut(field);
}

bool CEntryPlaces::playFlash()
{
    // The answer is the next observer's alone; without one the flash is not played.
    return m_next != NULL ? m_next->playFlash() : false;
}

ZT_END_NAMESPACE
