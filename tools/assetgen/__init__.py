"""Recipes that make every picture, sound, tune and text the game ships."""
