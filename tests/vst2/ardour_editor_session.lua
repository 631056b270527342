-- Makes the session the Ardour window check opens: one track with the VST2
-- plug-in, on the Dummy back end at 48 kHz. Prints the track's and the
-- plug-in's ids, which name the plug-in's window in the session's UI state.
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "no dummy backend")
-- The device the GUI's engine state names, so that Ardour does not warn of a change.
backend:set_device_name("Silence")
local s = create_session(os.getenv("VLT_SESSION_DIR"), "editor", 48000)
assert(s, "no session")
local plugin = ARDOUR.LuaAPI.new_plugin(Session, "VLT650", ARDOUR.PluginType.LXVST, "")
assert(not plugin:isnil(), "plugin not found")
local track = Session:new_audio_track(2, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true):front()
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "could not add the plug-in")
print("ids: " .. track:to_stateful():id():to_s() .. " " .. plugin:to_stateful():id():to_s())
Session:save_state("", false, false, false, false, false)
close_session()
