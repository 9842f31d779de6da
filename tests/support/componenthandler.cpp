// The recording component handler.
#include "componenthandler.h"

#include <map>

namespace LumivoTest {

using namespace Steinberg;

bool RecordingComponentHandler::Event::operator== (const Event& other) const
{
	return call == other.call && id == other.id && value == other.value && flags == other.flags;
}

// Appends the call first, then hands the reaction a copy of the new entry, so the reaction sees
// the record already including it. The result is always kResultOk, whatever the reaction does.
tresult RecordingComponentHandler::record (Call call, Vst::ParamID id, Vst::ParamValue value, int32 flags)
{
	recorded.push_back ({call, id, value, flags});
	if (reaction)
	{
		// copies: the reaction may replace itself or clear the record
		const auto react = reaction;
		// The Event is copied as well, because a reaction that clears or appends to the record
		// would leave a reference to its last element dangling.
		react (Event (recorded.back ()));
	}
	return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::beginEdit (Vst::ParamID id)
{
	return record (Call::beginEdit, id);
}

tresult PLUGIN_API RecordingComponentHandler::performEdit (Vst::ParamID id, Vst::ParamValue valueNormalized)
{
	return record (Call::performEdit, id, valueNormalized);
}

tresult PLUGIN_API RecordingComponentHandler::endEdit (Vst::ParamID id)
{
	return record (Call::endEdit, id);
}

tresult PLUGIN_API RecordingComponentHandler::restartComponent (int32 flags)
{
	return record (Call::restartComponent, 0, 0.0, flags);
}

tresult PLUGIN_API RecordingComponentHandler::setDirty (TBool state)
{
	// The dirty state travels in the flags field, since an Event has no field of its own for it.
	return record (Call::setDirty, 0, 0.0, state);
}

tresult PLUGIN_API RecordingComponentHandler::requestOpenEditor (FIDString /*name*/)
{
	return record (Call::requestOpenEditor);
}

tresult PLUGIN_API RecordingComponentHandler::startGroupEdit ()
{
	return record (Call::startGroupEdit);
}

tresult PLUGIN_API RecordingComponentHandler::finishGroupEdit ()
{
	return record (Call::finishGroupEdit);
}

// Each successful query adds a reference that the caller must release. An unknown iid clears the
// out pointer.
tresult PLUGIN_API RecordingComponentHandler::queryInterface (const TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) ||
	    FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler::iid))
	{
		addRef ();
		*obj = static_cast<Vst::IComponentHandler*> (this);
		return kResultOk;
	}
	if (FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler2::iid))
	{
		addRef ();
		*obj = static_cast<Vst::IComponentHandler2*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

// Walks the events in order with one open flag per parameter. For example, begin 5, perform 5,
// begin 5 stops at index 2 with "a second beginEdit of parameter 5 at call 2". Calls other than
// the three edit calls are ignored. The first fault found is the only one reported.
std::string bracketFault (const std::vector<RecordingComponentHandler::Event>& events)
{
	using Call = RecordingComponentHandler::Call;
	std::map<Vst::ParamID, bool> open;
	for (size_t i = 0; i < events.size (); ++i)
	{
		const auto& e = events[i];
		const std::string where = " of parameter " + std::to_string (e.id) + " at call " + std::to_string (i);
		if (e.call == Call::beginEdit && open[e.id])
			return "a second beginEdit" + where;
		if ((e.call == Call::performEdit || e.call == Call::endEdit) && !open[e.id])
			return std::string (e.call == Call::endEdit ? "an endEdit" : "a performEdit") + " outside a bracket" + where;
		if (e.call == Call::beginEdit || e.call == Call::endEdit)
			open[e.id] = e.call == Call::beginEdit;
	}
	// The map is ordered by parameter id, so when several brackets stay open, the lowest id is
	// named.
	for (const auto& entry : open)
		if (entry.second)
			return "no endEdit of parameter " + std::to_string (entry.first);
	return {};
}

uint32 PLUGIN_API RecordingComponentHandler::addRef ()
{
	return static_cast<uint32> (++refCount);
}

uint32 PLUGIN_API RecordingComponentHandler::release ()
{
	// The destructor is private, so reaching zero here is the only way the handler is deleted.
	if (--refCount == 0)
	{
		delete this;
		return 0;
	}
	return static_cast<uint32> (refCount);
}

} // namespace LumivoTest
