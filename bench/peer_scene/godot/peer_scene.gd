# The peer scene (bench/peer_scene/PeerScene.h) built in a general engine: 20 trigger boxes
# turning on the spot, 10 of them moving to and fro for ever, one mover crossing them. Run
# headless (godot3-server, bench/peer_scene/compare.sh) with one physics step a frame; prints
# the mean frame time over FRAMES frames after 600 to settle, as the engine's `peer_scene` does.
extends SceneTree

const TRIGGERS = 20
const MOVING = 10
const SETTLE = 600
var frames = 100000
var frame = 0
var begin = 0
var mover

func box(size):
	var shape = CollisionShape.new()
	shape.shape = BoxShape.new()
	shape.shape.extents = size * 0.5
	return shape

func _init():
	for a in OS.get_cmdline_args():
		if a.begins_with("--frames="):
			frames = int(a.substr(9))
	var world = Spatial.new()
	root.add_child(world)
	for i in range(TRIGGERS):
		var t = Area.new()
		t.set_script(load("res://turning.gd"))
		var x = 2.0 + 4.0 * (i % 5)
		var z = 4.0 + 8.0 * (i / 5)
		t.translation = Vector3(x, 0, z)
		t.add_child(box(Vector3(1, 2, 1)))
		world.add_child(t)
		if i < MOVING:
			var d = 1.0 + 0.1 * i
			var tween = Tween.new()
			t.add_child(tween)
			tween.interpolate_property(t, "translation:x", x, x + 2.0, d, Tween.TRANS_LINEAR, Tween.EASE_IN_OUT, 0.0)
			tween.interpolate_property(t, "translation:x", x + 2.0, x, d, Tween.TRANS_LINEAR, Tween.EASE_IN_OUT, d)
			tween.repeat = true
			tween.start()
	mover = Area.new()
	mover.set_script(load("res://mover.gd"))
	mover.translation = Vector3(2, 0, -2)
	mover.add_child(box(Vector3(0.2, 0.2, 1.0)))
	world.add_child(mover)

func _idle(_delta):
	frame += 1
	if frame == SETTLE:
		begin = OS.get_ticks_usec()
		mover.entered = 0
	if frame == SETTLE + frames:
		var us = float(OS.get_ticks_usec() - begin) / frames
		print("frame_us %.3f entered_per_frame %.3f" % [us, float(mover.entered) / frames])
		quit()
	return false
