-- A real DAW session with both plug-ins, run by Ardour's headless Lua host:
--
--   ardour7-lua ardour-session.lua create SESSION_DIR VST3_DIR VALUES_FILE
--   ardour7-lua ardour-session.lua reopen SESSION_DIR VST3_DIR VALUES_FILE
--
-- "create" makes a session with a MIDI track holding the instrument and an audio
-- track holding the control build, sets three host parameters of each to distinct
-- values, rolls the transport through two seconds of audio, saves, and writes every
-- parameter of both plug-ins to VALUES_FILE. "reopen" loads the saved session in this
-- fresh process, compares every parameter with VALUES_FILE, and rolls again. Both
-- print "FAIL: ..." and end with a non-zero status on any difference.

local mode, session_dir, vst3_dir, values_file = arg[1], arg[2], arg[3], arg[4]
local session_name = "vantor"
local failures = 0

local function fail (text)
	print ("FAIL: " .. text)
	failures = failures + 1
end

local function finish ()
	if failures > 0 then
		print (failures .. " failure(s)")
		os.exit (1)
	end
	print ("\nOK: " .. mode)   -- on a line of its own, whatever Ardour printed last
	os.exit (0)
end

-- The plug-in path comes before the engine starts: plug-ins are looked up in the
-- scanner's index for the bundles on that path. (Asking Ardour for its plug-in list
-- before the engine runs crashes it.)
local config = ARDOUR.config ()
config:set_hide_dummy_backend (false)
config:set_plugin_path_vst3 (vst3_dir)
if AudioEngine:set_backend ("None (Dummy)", "", "") == nil then
	fail ("no dummy audio backend")
	finish ()
end

-- The tracks, by name, and the plug-in each holds.
local tracks = {
	{ name = "Instrument", plugin = "Pro 2 Vantor" },
	{ name = "Effect",     plugin = "Pro 2 Vantor Control" },
}

-- Three host parameters each, by index (with the label it must have), and the values
-- they are set to: exact multiples of one step of each parameter's range, so the
-- value the plug-in keeps reads back as set.
local edits = {
	["Pro 2 Vantor"] = {
		[2]  = { label = "Pitch 3",   value = 60 / 120 },
		[74] = { label = "Cutoff",    value = 100 / 164 },
		[75] = { label = "Resonance", value = 37 / 127 },
	},
	["Pro 2 Vantor Control"] = {
		[2]  = { label = "Pitch 3",   value = 84 / 120 },
		[74] = { label = "Cutoff",    value = 30 / 164 },
		[75] = { label = "Resonance", value = 90 / 127 },
	},
}

local function plugin_of (track_name, plugin_name)
	local route = Session:route_by_name (track_name)
	if route:isnil () then
		fail ("no track " .. track_name)
		return nil
	end
	for i = 0, 16 do
		local proc = route:nth_plugin (i)
		if proc:isnil () then break end
		if proc:display_name () == plugin_name or proc:name () == plugin_name then
			return proc
		end
	end
	fail ("no " .. plugin_name .. " on track " .. track_name)
	return nil
end

-- Every input control of the plug-in: index, label, value.
local function controls_of (proc)
	local list = {}
	local plugin = proc:to_insert ():plugin (0)
	local n = 0
	for j = 0, plugin:parameter_count () - 1 do
		if plugin:parameter_is_control (j) and plugin:parameter_is_input (j) then
			local value = ARDOUR.LuaAPI.get_processor_param (proc, n, true)
			list[#list + 1] = { index = n, label = plugin:parameter_label (j), value = value }
			n = n + 1
		end
	end
	return list
end

-- Waits until the condition holds, looking every tenth of a second; false when it still
-- does not after a generous time (a loaded machine is slow, a passing run never waits
-- that long).
local function wait_until (condition)
	for _ = 1, 600 do
		if condition () then return true end
		sleep (0.1)
	end
	return condition ()
end

-- Rolls until the transport has played the given seconds of audio, however long the
-- engine takes to get there, then stops it.
local function roll (seconds)
	local goal = Session:transport_sample () + seconds * Session:nominal_sample_rate ()
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	if not wait_until (function () return Session:transport_sample () >= goal end) then
		fail ("the transport did not move")
	end
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	if not wait_until (function () return not Session:transport_rolling () end) then
		fail ("the transport did not stop")
	end
end

local function value_text (v)
	return string.format ("%.6f", v)
end

local function new_session ()
	if create_session (session_dir, session_name, 48000) == nil then
		fail ("could not create the session")
		finish ()
	end
end

-- A MIDI track into a stereo output, for the instrument.
local function new_midi_track (name)
	local midi = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1)
	local stereo = ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2)
	return Session:new_midi_track (midi, stereo, true, ARDOUR.PluginInfo (), nil, nil, 1, name,
	                               ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
end

if mode == "create" then
	new_session ()

	-- New tracks are numbered ("Instrument 1"): each is renamed to the name looked up later.
	-- The audio track is mono into the control build's mono bus, so Ardour runs one
	-- instance of it rather than one per channel.
	local made = {
		new_midi_track ("Instrument"),
		Session:new_audio_track (1, 2, nil, 1, "Effect", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true),
	}
	for i, t in ipairs (tracks) do
		if made[i]:size () ~= 1 then
			fail ("could not make track " .. t.name)
		else
			made[i]:front ():set_name (t.name)
		end
	end

	for _, t in ipairs (tracks) do
		local route = Session:route_by_name (t.name)
		local proc = ARDOUR.LuaAPI.new_plugin (Session, t.plugin, ARDOUR.PluginType.VST3, "")
		if route:isnil () or proc:isnil () then
			fail ("could not put " .. t.plugin .. " on track " .. t.name)
		elseif route:add_processor_by_index (proc, 0, nil, true) ~= 0 then
			fail ("track " .. t.name .. " refused " .. t.plugin)
		end
	end
	if failures > 0 then finish () end

	for _, t in ipairs (tracks) do
		local proc = plugin_of (t.name, t.plugin)
		local set = 0
		for _, c in ipairs (controls_of (proc)) do
			local edit = edits[t.plugin][c.index]
			if edit ~= nil and edit.label == c.label then
				ARDOUR.LuaAPI.set_processor_param (proc, c.index, edit.value)
				set = set + 1
			end
		end
		if set ~= 3 then fail (t.plugin .. ": " .. set .. " of 3 parameters found") end
	end

	roll (2)
	Session:save_state ("", false, false, false, false, false)

	local out = io.open (values_file, "w")
	for _, t in ipairs (tracks) do
		local proc = plugin_of (t.name, t.plugin)
		for _, c in ipairs (controls_of (proc)) do
			out:write (t.plugin .. "\t" .. c.index .. "\t" .. c.label .. "\t" .. value_text (c.value) .. "\n")
			local edit = edits[t.plugin][c.index]
			if edit ~= nil and value_text (edit.value) ~= value_text (c.value) then
				fail (t.plugin .. " " .. c.label .. " is " .. value_text (c.value) .. " after the roll, set to " .. value_text (edit.value))
			end
		end
	end
	out:close ()
	close_session ()
	finish ()
end

if mode == "gui" then
	new_session ()
	local made = new_midi_track ("Instrument")
	if made:size () ~= 1 then
		fail ("could not make the track")
		finish ()
	end
	local route = made:front ()
	local proc = ARDOUR.LuaAPI.new_plugin (Session, "Pro 2 Vantor", ARDOUR.PluginType.VST3, "")
	if proc:isnil () or route:add_processor_by_index (proc, 0, nil, true) ~= 0 then
		fail ("could not put the instrument on the track")
		finish ()
	end
	Session:save_state ("", false, false, false, false, false)
	close_session ()
	finish ()
end

if mode == "reopen" then
	if load_session (session_dir, session_name) == nil then
		fail ("could not load the session")
		finish ()
	end

	local saved = {}
	for line in io.lines (values_file) do
		local plugin, index, label, value = line:match ("^(.-)\t(%d+)\t(.-)\t(.*)$")
		saved[plugin .. "\t" .. index] = { label = label, value = value }
	end

	local function check (when)
		for _, t in ipairs (tracks) do
			local proc = plugin_of (t.name, t.plugin)
			if proc ~= nil then
				local seen = 0
				for _, c in ipairs (controls_of (proc)) do
					local s = saved[t.plugin .. "\t" .. c.index]
					seen = seen + 1
					if s == nil then
						fail (t.plugin .. " parameter " .. c.index .. " was not saved")
					elseif s.label ~= c.label or s.value ~= value_text (c.value) then
						fail (string.format ("%s %s %s: %s %s, saved %s", when, t.plugin, c.index, c.label, value_text (c.value), s.value))
					end
				end
				if seen < 880 then fail (t.plugin .. ": only " .. seen .. " parameters") end
			end
		end
	end

	check ("reopened")
	roll (2)
	check ("rolled again")
	close_session ()
	finish ()
end

fail ("unknown mode " .. tostring (mode))
finish ()
